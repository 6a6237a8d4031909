// The options screen over the pause menu of the gameplay scene: reached through the menu's button
// while game time stands still, its controls work there, and the scene's own looks follow them.

#include <gtest/gtest.h>

#include <vector>

#include "content/Scenes.h"
#include "content/options/OptionsScreen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "game/run/GameManager.h"
#include "game/weapons/FPSLookTouch.h"
#include "tests/support/Harness.h"

namespace {

class PauseOptionsTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(1280, 720);
    content::RegisterScenes(harness.engine().scenes());
    ASSERT_TRUE(harness.engine().scenes().LoadSceneImmediately(content::kGameplayScene));
    harness.Step();
    run = harness.world().FindObjectOfType<game::GameManager>();
    ASSERT_NE(run, nullptr);
  }

  // The object at `path` below the object named `root`, or nullptr.
  engine::GameObject* Child(const char* root, const char* path) {
    engine::GameObject* top = harness.world().Find(root);
    engine::Transform* found = top ? top->transform().Find(path) : nullptr;
    return found ? &found->gameObject() : nullptr;
  }
  void Tap(engine::GameObject* control) {
    ASSERT_NE(control, nullptr);
    const engine::Vector2 at = control->GetComponent<engine::ui::RectTransform>()->canvasRect().center();
    engine::Input::Scripted().TouchBegan(0, at);
    harness.Step();
    engine::Input::Scripted().TouchEnded(0, at);
    harness.Step();
  }

  testing_support::Harness harness;
  game::GameManager* run = nullptr;
};

TEST_F(PauseOptionsTest, the_pause_menu_opens_the_options_whose_controls_work_while_paused) {
  run->PauseGame();
  harness.Step();
  ASSERT_EQ(engine::Time::timeScale(), 0.0f);
  Tap(Child("PauseMenu", "Panel/OptionsButton"));
  auto* screen = harness.world().FindObjectOfType<content::options::OptionsScreen>();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->IsOpen());

  Tap(Child("InvertY", "Next"));
  EXPECT_TRUE(screen->values().IsOn(content::options::Option::InvertY));

  // Every look of the scene, the booth's and the tower's, now looks down on a drag up.
  std::vector<game::FPSLookTouch*> looks;
  harness.world().FindObjectsOfType(looks, true);
  ASSERT_FALSE(looks.empty());
  for (const game::FPSLookTouch* look : looks) EXPECT_TRUE(look->invertY) << look->gameObject().name();
}

}  // namespace
