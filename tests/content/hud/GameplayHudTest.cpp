// The gameplay scene's interface as the scene builds it: every field the run reads is set and starts
// as the cycle expects, the controls that show together do not cover each other on a small screen,
// the task entries play "Active", and the call control calls only a ready survivor, once.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "content/Scenes.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/RankDatabase.h"
#include "game/economy/RankManager.h"
#include "game/inspection/DistributionManager.h"
#include "game/inspection/ScanToolManager.h"
#include "game/run/GameManager.h"
#include "game/survivors/NPCQueueManager.h"
#include "tests/support/Harness.h"

using testing_support::Harness;

namespace {

// Gives each test a freshly loaded gameplay scene and its run controller. The ASSERTs in SetUp end
// a test before its body when either is absent, so the bodies use run without checking it.
struct GameplaySceneFixture : testing::Test {
  Harness harness;
  game::GameManager* run = nullptr;

  void SetUp() override {
    // Set before the scene is loaded, so the interface is laid out for the same 1280 x 720 that
    // the small-screen test measures against.
    engine::Screen::SetSize(1280, 720);
    content::RegisterScenes(harness.engine().scenes());
    ASSERT_TRUE(harness.engine().scenes().LoadSceneImmediately(content::kGameplayScene));
    run = harness.world().FindObjectOfType<game::GameManager>();
    ASSERT_NE(run, nullptr);
  }

  // Gives the object's place on its canvas, in the same coordinates the tests use for the screen's
  // bounds and for scripted touches. The object needs a RectTransform, since the result is used
  // unchecked.
  engine::ui::Rect ScreenRect(const engine::GameObject& object) {
    return object.GetComponent<engine::ui::RectTransform>()->canvasRect();
  }
};

// Touching edges do not count: a rect from 0 to 100 and one from 100 to 200 share a width of 0, so
// they are apart. Both sides of the shared rect must be positive.
bool Overlap(const engine::ui::Rect& a, const engine::ui::Rect& b) {
  const engine::ui::Rect both = engine::ui::Rect::Intersection(a, b);
  return both.width() > 0.0f && both.height() > 0.0f;
}

}  // namespace

TEST_F(GameplaySceneFixture, every_interface_object_the_run_shows_is_set_and_starts_hidden) {
  const std::pair<const char*, engine::GameObject*> hidden[] = {
      {"NextNPCButton", run->NextNPCButton},
      {"BackpackButton", run->BackpackButton},
      {"SymptomsButton", run->SymptomsButton},
      {"SymptomsMenu", run->SymptomsMenu},
      {"DistributionButton", run->DistributionButton},
      {"DistributionMenu", run->DistributionMenu},
      {"QuarantineButtonTutFrame", run->QuarantineButtonTutFrame},
      {"LiquidationButtonTutFrame", run->LiquidationButtonTutFrame},
      {"SurvivorButtonTutFrame", run->SurvivorButtonTutFrame},
      {"ScannerButton", run->ScannerButton},
      {"HeartScannerButton", run->HeartScannerButton},
      {"TempScannerButton", run->TempScannerButton},
      {"SymptomsButtonFrame", run->SymptomsButtonFrame},
      {"DisButtonFrame", run->DisButtonFrame},
      {"ScannerButtonFrame", run->ScannerButtonFrame},
      {"HeartButtonFrame", run->HeartButtonFrame},
      {"TempButtonFrame", run->TempButtonFrame},
      {"TempTip", run->TempTip},
      {"TapIcon", run->TapIcon},
      {"BackpackToolTip", run->BackpackToolTip},
      {"ScannerButtonDisabled", run->ScannerButtonDisabled},
      {"HeartButtonDisabled", run->HeartButtonDisabled},
      {"TempButtonDisabled", run->TempButtonDisabled},
      {"DecisionPopup", run->DecisionPopup},
      {"PauseMenu", run->PauseMenu},
      {"TopBar", run->TopBar},
      {"TaskList", run->TaskList},
      {"TimerBase", run->TimerBase},
      {"CCTVScreen", run->CCTVScreen},
      {"InspectionCam", run->InspectionCam},
      {"QuarantineCam", run->QuarantineCam},
      {"LiquidationCam", run->LiquidationCam},
      {"SafeZoneCam", run->SafeZoneCam},
  };
  // activeSelf reads the object's own switch. An object that is merely hidden by its parent would
  // fail here, as it would appear the moment that parent is shown.
  for (const auto& [name, object] : hidden) {
    SCOPED_TRACE(name);
    ASSERT_NE(object, nullptr);
    EXPECT_FALSE(object->activeSelf());
  }
  ASSERT_NE(run->textObject, nullptr);
  ASSERT_NE(run->TextPrompt, nullptr);
  ASSERT_NE(run->LineImage, nullptr);
  ASSERT_NE(run->FPSCamera, nullptr);
  EXPECT_TRUE(run->FPSCamera->activeInHierarchy()) << "the booth's view is live whenever no other view is";
  // The settings key of the intro. GameplayHudScreenshot writes "Done" under this name to keep the
  // intro off the booth, so a new name has to be changed there too.
  EXPECT_EQ(run->IntroPrefString, "ScanningIntro");
  ASSERT_EQ(run->CurrentTasks.size(), 3u);
  for (engine::GameObject* task : run->CurrentTasks) {
    ASSERT_NE(task, nullptr);
    EXPECT_FALSE(task->activeSelf());
  }
}

// The scene sets these links by hand in both directions. Comparing each partner's gameManager with
// run, not just with nullptr, also catches a link to some other controller.
TEST_F(GameplaySceneFixture, the_run_and_its_partners_know_each_other_both_ways) {
  ASSERT_NE(run->npcQueueManager, nullptr);
  EXPECT_EQ(run->npcQueueManager->gameManager, run);
  ASSERT_NE(run->economyManager, nullptr);
  EXPECT_EQ(run->economyManager->gameManager, run);
  ASSERT_NE(run->distributionManager, nullptr);
  EXPECT_EQ(run->distributionManager->gameManager, run);
  ASSERT_NE(run->scanToolManager, nullptr);
  EXPECT_EQ(run->scanToolManager->gameManager, run);
  EXPECT_EQ(run->scanToolManager->npcQueueManager, run->npcQueueManager);
  EXPECT_EQ(run->scanToolManager->ScannerButtons.size(), 3u);
  // The partners have unrelated types, so they are cast to plain pointers to share one loop.
  for (const void* reference :
       {static_cast<const void*>(run->quarantineSystem), static_cast<const void*>(run->backpackExamineManager),
        static_cast<const void*>(run->rankManager), static_cast<const void*>(run->fpsLook),
        static_cast<const void*>(run->voiceOvers), static_cast<const void*>(run->announcementSystem),
        static_cast<const void*>(run->subtitleManager), static_cast<const void*>(run->cctvManager),
        static_cast<const void*>(run->BlackFade), static_cast<const void*>(run->postEffect),
        static_cast<const void*>(run->MainCam)}) {
    EXPECT_NE(reference, nullptr);
  }
  // Each of the rank's four displays has one badge per rank of the table.
  const game::RankManager& rank = *run->rankManager;
  // The expected count comes from the table itself, so adding a rank means adding a badge to all
  // four displays.
  const size_t ranks = rank.rankDatabase->ranks.size();
  EXPECT_EQ(rank.topBarRankIcons.size(), ranks);
  EXPECT_EQ(rank.levelUpRankUIs.size(), ranks);
  EXPECT_EQ(rank.xpRankUIs.size(), ranks);
  EXPECT_EQ(rank.PauseRankIcons.size(), ranks);
  EXPECT_NE(run->economyManager->topbarIncomeLabel, nullptr);
}

TEST_F(GameplaySceneFixture, controls_shown_together_stay_apart_and_on_a_small_screen) {
  harness.Step();
  // What the inspection shows at once, and the call control with the bar and the tasks.
  std::vector<engine::GameObject*> together = {
      run->TopBar,         run->TaskList,           run->ScannerButton, run->HeartScannerButton, run->TempScannerButton,
      run->SymptomsButton, run->DistributionButton, run->NextNPCButton, run->TimerBase,          run->TempTip,
      run->BackpackToolTip};
  ASSERT_NE(run->scanToolManager, nullptr);
  for (engine::GameObject* scannerControl : {run->scanToolManager->RotateButton, run->scanToolManager->ZoomButton}) {
    ASSERT_NE(scannerControl, nullptr);
    together.push_back(scannerControl);
  }
  // Everything is switched on regardless of the run's state, then one step lets the layout settle
  // before the rects are read.
  for (engine::GameObject* object : together) object->SetActive(true);
  harness.Step();
  const engine::ui::Rect screen{{0.0f, 0.0f}, {1280.0f, 720.0f}};
  // The inner loop starts at i + 1, so each pair is compared once and no control is compared with
  // itself.
  for (size_t i = 0; i < together.size(); ++i) {
    const engine::ui::Rect a = ScreenRect(*together[i]);
    SCOPED_TRACE(together[i]->name());
    // Both corners inside the screen mean the whole rect is inside.
    EXPECT_TRUE(screen.Contains(a.min()) && screen.Contains(a.max())) << "off the screen";
    for (size_t j = i + 1; j < together.size(); ++j) {
      // The countdown sits where the bar and the hints go; it is up only before the wave's first call.
      if (together[j] == run->TimerBase || together[i] == run->TimerBase) {
        // These exceptions depend on the order of the list: TopBar stands before TimerBase and so
        // is always i, while the two hints stand after it and so are always j. Moving TimerBase
        // past them would bring the excused pairs back into the check. The countdown is still
        // compared with all the other controls.
        if (together[i] == run->TopBar || together[j] == run->TempTip || together[j] == run->BackpackToolTip) continue;
      }
      EXPECT_FALSE(Overlap(a, ScreenRect(*together[j]))) << "covers " << together[j]->name();
    }
  }
}

TEST_F(GameplaySceneFixture, a_task_entry_shows_its_tick_on_active_and_is_pending_again_when_shown_anew) {
  engine::GameObject& task = *run->CurrentTasks[1];
  run->TaskList->SetActive(true);
  task.SetActive(true);
  harness.Step(3);
  // Reads the tick's opacity afresh on each call: 0 is a pending task, 1 a finished one.
  auto tickAlpha = [&] {
    return task.transform().Find("Tick")->gameObject().GetComponent<engine::ui::Text>()->color.a;
  };
  EXPECT_FLOAT_EQ(tickAlpha(), 0.0f);
  task.GetComponent<engine::Animator>()->SetTrigger("Active");
  // Time for the "Active" animation to run to its end; an earlier reading could catch the tick
  // half faded in.
  harness.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(tickAlpha(), 1.0f);
  // Hiding and showing the entry has to take the animator back to its pending state, or a finished
  // tick would still be there when the task list is used again.
  task.SetActive(false);
  task.SetActive(true);
  harness.Step(3);
  EXPECT_FLOAT_EQ(tickAlpha(), 0.0f);
}

TEST_F(GameplaySceneFixture, the_call_control_calls_only_a_ready_survivor_and_goes_away_when_it_does) {
  engine::ui::Button& call = *run->NextNPCButton->GetComponent<engine::ui::Button>();
  game::NPCQueueManager& queue = *run->npcQueueManager;
  run->NextNPCButton->SetActive(true);
  harness.Step();
  // Press runs the button's action directly, without a touch, so the refusal has to come from the
  // call itself and not from something lying over the control.
  call.Press();  // the line is still walking up
  EXPECT_TRUE(run->NextNPCButton->activeSelf());
  EXPECT_EQ(queue.currentAtCheckpoint, nullptr);

  // Up to 3600 frames, about a minute at 60 per second. The loop also ends when time runs out, so
  // the ASSERT after it tells a ready survivor from a timeout.
  for (int frame = 0; frame < 60 * 60 && !queue.IsNPCReadyForCall(); ++frame) harness.Step();  // a walk from the road
  ASSERT_TRUE(queue.IsNPCReadyForCall());
  call.Press();
  EXPECT_FALSE(run->NextNPCButton->activeSelf());
  EXPECT_NE(queue.currentAtCheckpoint, nullptr);
  engine::GameObject* called = queue.currentAtCheckpoint;
  // The successful call hid the control, so it is shown again by hand to try a second call too
  // early.
  run->NextNPCButton->SetActive(true);
  harness.Step();
  call.Press();  // nobody else is ready while the first walks in
  // The same pointer as before shows that the early press neither replaced nor cleared the
  // survivor at the checkpoint.
  EXPECT_EQ(queue.currentAtCheckpoint, called);
}

TEST_F(GameplaySceneFixture, escape_and_the_pause_control_open_the_pause_menu_and_close_it_again) {
  harness.Step();
  auto& input = engine::Input::Scripted();
  // Press and release fall in separate steps, so the next KeyDown counts as a new press and not as
  // a key still held.
  input.KeyDown(engine::KeyCode::Escape);
  harness.Step();
  input.KeyUp(engine::KeyCode::Escape);
  harness.Step();
  EXPECT_TRUE(run->PauseMenu->activeSelf());
  // Game time stands still from here on, yet the steps below must still handle input, or the menu
  // could never be closed.
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);

  input.KeyDown(engine::KeyCode::Escape);
  harness.Step();
  input.KeyUp(engine::KeyCode::Escape);
  harness.Step();
  EXPECT_FALSE(run->PauseMenu->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  // A tap on the control pauses too; while the menu is up its dim layer takes the taps meant for the control.
  engine::GameObject* pause = harness.world().Find("PauseButton");
  ASSERT_NE(pause, nullptr);
  // Worked out once and used for both taps, so the second one lands on exactly the same spot, now
  // under the menu.
  const engine::Vector2 control = ScreenRect(*pause).center();
  auto tap = [&](engine::Vector2 at) {
    input.TouchBegan(0, at);
    harness.Step();
    input.TouchEnded(0, at);
    harness.Step();
  };
  tap(control);
  EXPECT_TRUE(run->PauseMenu->activeSelf());
  tap(control);
  EXPECT_TRUE(run->PauseMenu->activeSelf()) << "the menu covers the control";
  // Looked up only now because Find does not see switched-off objects, and the button belongs to a
  // menu that was closed until the tap.
  engine::GameObject* resume = harness.world().Find("ResumeButton");
  ASSERT_NE(resume, nullptr);
  tap(ScreenRect(*resume).center());
  EXPECT_FALSE(run->PauseMenu->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameplaySceneFixture, an_attack_puts_the_scanning_interface_away_and_leaves_hidden_controls_hidden) {
  harness.Step();
  // Two controls are shown by hand so that the attack has something to put away, while
  // BackpackButton stays off as the scene built it.
  run->TopBar->SetActive(true);
  run->ScannerButton->SetActive(true);
  ASSERT_NE(run->zombieAttackManager, nullptr);
  run->ForcedAttack();
  harness.Step();
  EXPECT_FALSE(run->TopBar->activeSelf()) << "the tower's own displays take the top of the screen";
  EXPECT_FALSE(run->ScannerButton->activeSelf());
  // This one was never shown. Flipping each control instead of switching it off would turn it on
  // here.
  EXPECT_FALSE(run->BackpackButton->activeSelf());
}
