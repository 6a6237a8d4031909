// The options that act on the window, and the screen drawn at 1280 x 720 and 1920 x 1080, in a real
// window (under Xvfb when there is no display). Frames are saved under screenshots/ to be looked at.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "content/Scenes.h"
#include "content/options/OptionsScreen.h"
#include "engine/ads/AdService.h"
#include "engine/http/HttpClient.h"
#include "engine/window/WindowSystem.h"
#include "tests/content/menu/FrontEndFixture.h"
#include "tests/engine/render/WindowFixture.h"

using content::options::Option;
using testing_support::Brightness;

namespace {

class OptionsWindowTest : public testing_support::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped()) return;
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    harness.engine().GetOrAddSystem<engine::http::HttpClient>().OverrideReachability(true);
    harness.engine().GetOrAddSystem<engine::ads::AdService>().Configure(
        engine::ads::AdProviderConfig::For(engine::ads::AdServiceMode::Off));
    content::RegisterScenes(harness.engine().scenes());
    ASSERT_TRUE(harness.engine().scenes().LoadSceneImmediately(content::kMenuScene));
    // The connecting overlay dims the menu until the first check is over.
    const auto checked = [] {
      const game::CheckConnection* check = game::CheckConnection::Instance();
      return check && check->IsLoopRunning() && !check->IsChecking();
    };
    for (int i = 0; i < 2000 && !checked(); ++i) {
      harness.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(checked()) << "the connecting overlay never went";
    screen = harness.world().FindObjectOfType<content::options::OptionsScreen>();
    ASSERT_NE(screen, nullptr);
  }

  engine::Window& window() { return harness.engine().GetSystem<engine::WindowSystem>()->window(); }
  // Steps until SDL has carried out a change of the window (X answers in its own time).
  template <class Done>
  void StepUntil(Done done) {
    for (int i = 0; i < 120 && !done(); ++i) harness.Step();
  }
  bool AtSize1600() {
    int w = 0, h = 0;
    window().LogicalSize(w, h);
    return w == 1600 && h == 900;
  }

  // Pixels brighter than a half inside a fraction of the frame.
  static int Ink(const engine::Image& frame, float x0, float y0, float x1, float y1) {
    int lit = 0;
    for (int y = static_cast<int>(y0 * frame.height); y < static_cast<int>(y1 * frame.height); ++y) {
      for (int x = static_cast<int>(x0 * frame.width); x < static_cast<int>(x1 * frame.width); ++x) {
        lit += Brightness(frame.At(x, y)) > 0.5f ? 1 : 0;
      }
    }
    return lit;
  }
  static void Save(const engine::Image& frame, const std::string& name) {
    const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(engine::SavePng(frame, folder / name));
  }

  testing_support::LocalHttpServer server;
  testing_support::ProbeOverride probes{server.Url("/204")};
  content::options::OptionsScreen* screen = nullptr;
};

TEST_F(OptionsWindowTest, window_size_mode_pacing_and_sync_follow_the_options_at_once) {
  screen->Change(Option::Resolution, +1);  // 1280 x 720 -> 1600 x 900
  StepUntil([this] { return AtSize1600(); });
  EXPECT_TRUE(AtSize1600());

  screen->Change(Option::FrameCap, +1);
  EXPECT_EQ(window().frameCap(), 30);
  screen->Change(Option::VerticalSync, +1);
  EXPECT_FALSE(window().vsync());

  screen->Change(Option::Fullscreen, +1);
  StepUntil([this] { return window().fullscreen(); });
  EXPECT_TRUE(window().fullscreen());
  screen->Change(Option::Fullscreen, +1);
  StepUntil([this] { return !window().fullscreen(); });
  EXPECT_FALSE(window().fullscreen());
}

TEST_F(OptionsWindowTest, the_screen_reads_at_both_common_sizes) {
  struct Size {
    int width, height;
    const char* file;
  };
  for (const Size size : {Size{1280, 720, "options-1280x720.png"}, Size{1920, 1080, "options-1920x1080.png"}}) {
    SCOPED_TRACE(size.file);
    SDL_SetWindowSize(window().native(), size.width, size.height);
    for (int i = 0; i < 60; ++i) {
      harness.Step();
      if (engine::Screen::width() == size.width && engine::Screen::height() == size.height) break;
    }
    ASSERT_EQ(engine::Screen::width(), size.width);
    screen->Open();
    harness.StepSeconds(0.3f);
    const engine::Image frame = DrawFrame();
    Save(frame, size.file);
    ASSERT_EQ(frame.width, size.width);
    // Both columns of names, the choices between their arrows, and the two buttons along the bottom.
    EXPECT_GT(Ink(frame, 0.10f, 0.30f, 0.30f, 0.70f), 1500) << "the left column's names";
    EXPECT_GT(Ink(frame, 0.55f, 0.30f, 0.75f, 0.70f), 1500) << "the right column's names";
    EXPECT_GT(Ink(frame, 0.55f, 0.16f, 0.70f, 0.24f), 1000) << "the yellow back button";
    EXPECT_EQ(Ink(frame, 0.0f, 0.0f, 0.05f, 1.0f), 0) << "the menu behind is dimmed";
  }
}

}  // namespace
