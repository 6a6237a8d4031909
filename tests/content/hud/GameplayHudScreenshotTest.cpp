// The gameplay interface drawn in a real window (under Xvfb when there is no display) at 1280 x 720
// and 1920 x 1080, over the booth's view: the inspection with every control, the symptom chart, the
// feedback popup, the rank screen and the pause menu. Every shown text of the interface fits its place
// with the drawn font and is tall enough to read; the frames are saved in the build folder's
// "screenshots" to be looked at.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/WindowedRendering.h"
#include "game/economy/RankManager.h"
#include "game/run/GameManager.h"
#include "tests/support/Harness.h"

namespace {

struct Size {
  int width, height;
};

class GameplayHudScreenshot : public ::testing::TestWithParam<Size> {
 protected:
  void SetUp() override {
    engine::WindowOptions options;
    options.width = GetParam().width;
    options.height = GetParam().height;
    options.hidden = true;
    options.vsync = false;
    if (!engine::AttachWindow(harness.engine(), options)) GTEST_SKIP() << "no display can be opened here";
    engine::Settings::SetString("ScanningIntro", "Done");  // no intro over the booth
    engine::Settings::SetString("TutorialDone", "Done");
    content::RegisterScenes(harness.engine().scenes());
    ASSERT_TRUE(harness.engine().scenes().LoadSceneImmediately(content::kGameplayScene));
    run = harness.world().FindObjectOfType<game::GameManager>();
    ASSERT_NE(run, nullptr);
    // Past the logo to the wave's countdown, with the screen uncovered (few frames: each one is drawn).
    for (int frame = 0; frame < 100 && !run->TimerBase->activeSelf(); ++frame) harness.Step(1, 0.2f);
    harness.StepSeconds(1.0f, 0.2f);
    ASSERT_TRUE(run->TimerBase->activeSelf());
    run->TimerBase->SetActive(false);
  }

  void Show(std::initializer_list<engine::GameObject*> objects, bool shown = true) {
    for (engine::GameObject* object : objects) object->SetActive(shown);
  }

  void Capture(const char* what) {
    harness.Step(2);
    engine::Image image;
    harness.engine().GetOrAddSystem<engine::RenderSystem>().CaptureNextFrame(&image);
    harness.Step();
    const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(engine::SavePng(image, folder / (std::string(what) + "-" + std::to_string(GetParam().width) + "x" +
                                                 std::to_string(GetParam().height) + ".png")));
  }

  // Every text shown on the interface's canvases fits its place and is at least `minPixels` tall.
  void ExpectEveryShownTextFits(int minPixels) {
    std::vector<engine::ui::Text*> texts;
    harness.world().FindObjectsOfType(texts);
    int checked = 0;
    for (const engine::ui::Text* text : texts) {
      const engine::GameObject& object = text->gameObject();
      if (text->text().empty() || !object.activeInHierarchy() || !UnderHud(object)) continue;
      const engine::ui::Rect place = object.GetComponent<engine::ui::RectTransform>()->rect();
      EXPECT_LE(text->preferredWidth(), place.width()) << "'" << text->text() << "' is cut off";
      const float onScreen = text->canvasRect().height() * static_cast<float>(text->fontSize) / place.height();
      EXPECT_GE(onScreen, static_cast<float>(minPixels)) << "'" << text->text() << "' is too small to read";
      ++checked;
    }
    EXPECT_GT(checked, 3);
  }

  static bool UnderHud(const engine::GameObject& object) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
      if (t->gameObject().name() == "GameplayHud" || t->gameObject().name() == "PauseCanvas") return true;
    }
    return false;
  }

  testing_support::Harness harness;
  game::GameManager* run = nullptr;
};

}  // namespace

TEST_P(GameplayHudScreenshot, the_inspection_and_every_screen_over_it_are_readable) {
  Show({run->TopBar, run->TaskList, run->ScannerButton, run->HeartScannerButton, run->TempScannerButton,
        run->SymptomsButton, run->DistributionButton, run->DisButtonFrame, run->HeartButtonFrame,
        run->HeartButtonDisabled, run->TempTip});
  for (engine::GameObject* task : run->CurrentTasks) task->SetActive(true);
  Capture("hud-inspection");
  ExpectEveryShownTextFits(16);

  Show({run->TimerBase, run->NextNPCButton});
  Capture("hud-countdown-and-call");
  ExpectEveryShownTextFits(16);
  Show({run->TimerBase, run->NextNPCButton}, false);

  Show({run->SymptomsMenu});
  Capture("hud-symptom-chart");
  ExpectEveryShownTextFits(14);
  Show({run->SymptomsMenu}, false);

  run->TextPrompt->SetText("YOU MADE A WRONG DECISION");
  Show({run->DecisionPopup});
  Capture("hud-feedback");
  ExpectEveryShownTextFits(16);
  Show({run->DecisionPopup}, false);

  run->rankManager->ShowRankMenu(10);
  harness.StepSeconds(1.2f, 0.2f);
  Capture("hud-rank");
  ExpectEveryShownTextFits(16);
  run->rankManager->HideRankUI();

  run->PauseGame();
  Capture("hud-pause");
  ExpectEveryShownTextFits(16);
  run->ResumeGame();
}

INSTANTIATE_TEST_SUITE_P(Resolutions, GameplayHudScreenshot, ::testing::Values(Size{1280, 720}, Size{1920, 1080}),
                         [](const ::testing::TestParamInfo<Size>& size) {
                           return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });
