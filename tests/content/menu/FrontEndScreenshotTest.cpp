// The splash, the menu's main screen and its mode screen drawn in a real window (under Xvfb when
// there is no display), saved as PNG files under the test's working folder (screenshots/) to be
// looked at. The menu's connectivity probe is a local server on 127.0.0.1.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "content/Scenes.h"
#include "content/menu/MenuScene.h"
#include "engine/ads/AdService.h"
#include "engine/http/HttpClient.h"
#include "engine/settings/SettingsStore.h"
#include "game/frontend/MenuManager.h"
#include "game/services/CheckConnection.h"
#include "tests/content/menu/FrontEndFixture.h"
#include "tests/engine/render/WindowFixture.h"

using testing_support::Brightness;

namespace {

// Loads the splash, menu and loading scenes into a window and judges each by counting bright
// pixels in rectangles of a captured frame. SetUp prepares the engine and registers the scenes, so
// it has to run before a test loads one. The tests then step game time until the screen has
// settled, draw a frame, save it and pass it to Ink. The rectangles are fixed pixel positions in a
// 1280-wide frame, so another window size or layout needs new numbers.
class FrontEndScreenshot : public testing_support::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    // A skip raised in the base SetUp returns only from that function, so it is asked for here
    // before the engine is touched.
    if (IsSkipped()) return;
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    harness.engine().GetOrAddSystem<engine::http::HttpClient>().OverrideReachability(true);
    harness.engine().GetOrAddSystem<engine::ads::AdService>().Configure(
        engine::ads::AdProviderConfig::For(engine::ads::AdServiceMode::Off));
    content::RegisterScenes(harness.engine().scenes());
  }

  static void Save(const engine::Image& frame, const std::string& name) {
    const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(engine::SavePng(frame, folder / name));
  }
  // Pixels brighter than a half inside a rectangle of the frame (pixels from the bottom-left).
  static int Ink(const engine::Image& frame, int x0, int y0, int x1, int y1) {
    int lit = 0;
    // The upper bounds are exclusive: y0 = 0 and y1 = 150 covers rows 0 to 149.
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) lit += Brightness(frame.At(x, y)) > 0.5f ? 1 : 0;
    }
    return lit;
  }
  void OpenMenu() {
    harness.engine().scenes().LoadSceneImmediately(content::kMenuScene);
    // The limit is in real time because the probe's request is answered in real time, however fast
    // the frames step; the short sleep in the loop gives it that time.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const auto checked = [] {
      const game::CheckConnection* check = game::CheckConnection::Instance();
      return check && check->IsLoopRunning() && !check->IsChecking();
    };
    while (!checked() && std::chrono::steady_clock::now() < giveUp) {
      harness.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(checked()) << "the connecting overlay never went";
    harness.StepSeconds(1.0f);
  }

  // The server is declared before the override that needs its URL. Members are destroyed in
  // reverse, so the override is cleared before the server goes.
  testing_support::LocalHttpServer server;
  testing_support::ProbeOverride probes{server.Url("/204")};
};

TEST_F(FrontEndScreenshot, the_splash_shows_the_logo_in_the_middle_of_a_dark_screen) {
  harness.engine().scenes().LoadSceneImmediately(content::kSplashScene);
  harness.StepSeconds(2.5f);
  const engine::Image frame = DrawFrame();
  Save(frame, "splash.png");
  EXPECT_GT(Ink(frame, 300, 250, 980, 470), 4000) << "the emblem and the name";
  EXPECT_EQ(Ink(frame, 0, 0, 1280, 150), 0) << "nothing but the dark ground below it";
}

TEST_F(FrontEndScreenshot, the_menu_shows_its_logo_and_buttons_then_the_mode_screen_with_the_lock) {
  OpenMenu();
  const engine::Image main = DrawFrame();
  Save(main, "menu-main.png");
  EXPECT_GT(Ink(main, 300, 430, 980, 620), 3000) << "the logo in the upper half";
  EXPECT_GT(Ink(main, 480, 290, 800, 360), 3000) << "the yellow play button below it";

  auto* menu = harness.world().FindObjectOfType<game::MenuManager>();
  ASSERT_NE(menu, nullptr);
  menu->OnPlayButton();
  harness.StepSeconds(1.5f);
  const engine::Image locked = DrawFrame();
  Save(locked, "menu-modes-locked.png");
  EXPECT_GT(Ink(locked, 80, 420, 450, 530), 3000) << "the selected survival tab";

  // Stored before the tab is shown and after the locked frame was taken, so the two pictures
  // differ in this setting. This second one is only saved, not measured.
  engine::Settings::SetString("Scanning", "Done");
  menu->ShowModeDetails(content::kSecurityTab);
  harness.StepSeconds(0.5f);
  Save(DrawFrame(), "menu-modes-security.png");

  menu->OnBackButton();
  harness.StepSeconds(1.0f);
  menu->OnExitButton();
  harness.Step();
  Save(DrawFrame(), "menu-exit-popup.png");
}

TEST_F(FrontEndScreenshot, the_loading_bar_fills_from_the_left) {
  harness.engine().scenes().LoadSceneImmediately(content::kLoadingScene);
  harness.StepSeconds(1.5f);
  const engine::Image half = DrawFrame();
  Save(half, "loading.png");
  EXPECT_GT(Ink(half, 260, 350, 620, 370), 3000) << "the left half of the bar is filled";
  // Columns 620 to 699 are in neither count, which leaves room for where the bar's edge lies at
  // this moment.
  EXPECT_EQ(Ink(half, 700, 350, 1000, 370), 0) << "the right half is not yet";
}

}  // namespace
