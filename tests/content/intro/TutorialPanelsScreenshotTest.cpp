// The tutorial's panels and the game logo drawn in a real window (under Xvfb when there is no display)
// at 1280 x 720 and 1920 x 1080: each panel's texts fit their places with the drawn font, none lies
// over another or over the panel's button, and the frames are saved as PNG files in the test's
// working folder (the build folder) to be looked at.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/intro/IntroContent.h"
#include "content/world/CheckpointWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/window/WindowedRendering.h"
#include "game/frontend/UIFader.h"
#include "game/run/GameManager.h"
#include "tests/support/Harness.h"

namespace {

struct Size {
  int width, height;
};

class TutorialPanelsScreenshot : public ::testing::TestWithParam<Size> {
 protected:
  void SetUp() override {
    engine::WindowOptions options;
    options.width = GetParam().width;
    options.height = GetParam().height;
    options.hidden = true;
    options.vsync = false;
    if (!engine::AttachWindow(harness.engine(), options)) GTEST_SKIP() << "no display can be opened here";
    engine::GameObject& camera = harness.world().CreateObject("Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>().backgroundColor = engine::Color{0.25f, 0.3f, 0.28f, 1.0f};
    harness.world().BeginBuild();
    run = &harness.world().CreateObject("GameManager").AddComponent<game::GameManager>();
    run->SetEnabled(false);
    intro = content::BuildIntroContent(harness.world(), nullptr, content::CheckpointWorld{}, *run);
    harness.world().EndBuild();
    harness.Step();
  }

  engine::Image DrawFrame() {
    engine::Image image;
    harness.engine().GetOrAddSystem<engine::RenderSystem>().CaptureNextFrame(&image);
    harness.Step();
    return image;
  }
  void Save(const engine::Image& frame, const std::string& what) const {
    const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const std::string name =
        what + "-" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + ".png";
    EXPECT_TRUE(engine::SavePng(frame, folder / name));
  }

  // Every shown text fits its place and is at least `minPixels` tall on the screen; no two shown texts
  // overlap, nor a text and a button it does not label.
  void ExpectReadable(int minPixels, const std::string& what) {
    std::vector<engine::ui::Text*> texts;
    std::vector<engine::ui::Button*> buttons;
    harness.world().FindObjectsOfType(texts);
    harness.world().FindObjectsOfType(buttons);
    auto overlap = [](const engine::ui::Rect& a, const engine::ui::Rect& b) {
      const engine::ui::Rect both = engine::ui::Rect::Intersection(a, b);
      return both.width() * both.height() > 1.0f;
    };
    for (size_t i = 0; i < texts.size(); ++i) {
      const engine::ui::Text& text = *texts[i];
      const engine::ui::Rect place = text.gameObject().GetComponent<engine::ui::RectTransform>()->rect();
      EXPECT_LE(text.preferredWidth(), place.width()) << what << ": '" << text.text() << "' is cut off";
      const float onScreen = text.canvasRect().height() * static_cast<float>(text.fontSize) / place.height();
      EXPECT_GE(onScreen, static_cast<float>(minPixels)) << what << ": '" << text.text() << "' is too small";
      for (size_t j = i + 1; j < texts.size(); ++j) {
        EXPECT_FALSE(overlap(text.canvasRect(), texts[j]->canvasRect()))
            << what << ": '" << text.text() << "' and '" << texts[j]->text() << "'";
      }
      for (const engine::ui::Button* button : buttons) {
        if (text.transform().parent() == &button->transform()) continue;
        const engine::ui::Rect face = button->gameObject().GetComponent<engine::ui::RectTransform>()->canvasRect();
        EXPECT_FALSE(overlap(text.canvasRect(), face)) << what << ": '" << text.text() << "' under the button";
      }
    }
  }

  testing_support::Harness harness;
  game::GameManager* run = nullptr;
  content::IntroContent intro;
};

}  // namespace

TEST_P(TutorialPanelsScreenshot, every_panel_and_the_logo_are_readable) {
  intro.GameLogo->gameObject().SetActive(false);  // clear between the starts' fades
  for (size_t index = 0; index < intro.TutorialPopup.size(); ++index) {
    engine::GameObject& panel = *intro.TutorialPopup[index];
    panel.SetActive(true);
    intro.TutorialTitle->SetActive(index != content::kWelcomePanel && index != content::kClosingPanel);
    const engine::Image frame = DrawFrame();
    Save(frame, "tutorial-panel-" + std::to_string(index));
    ExpectReadable(18, "panel " + std::to_string(index));
    panel.SetActive(false);
  }
  intro.TutorialTitle->SetActive(false);

  intro.GameLogo->gameObject().SetActive(true);
  intro.GameLogo->canvasGroup->SetAlpha(1.0f);
  for (engine::GameObject* bar : intro.BlackBars) bar->SetActive(true);
  Save(DrawFrame(), "intro-logo");
  ExpectReadable(18, "logo");
}

INSTANTIATE_TEST_SUITE_P(Resolutions, TutorialPanelsScreenshot, ::testing::Values(Size{1280, 720}, Size{1920, 1080}),
                         [](const ::testing::TestParamInfo<Size>& size) {
                           return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });
