// The guided tutorial played through the run controller's handlers as its controls call them, from
// the welcome panel through its three fixed survivors to the closing panel, the rank screen and the
// reload of the gameplay scene.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"
#include "game/frontend/Loading.h"
#include "game/survivors/NPCQueueManager.h"
#include "game/survivors/NPCSymptomSystem.h"
#include "tests/game/run/RunFixture.h"

namespace {

using game::InfectionState;
using run_testing::RunYard;

struct Tutorial : RunYard {
  Tutorial() {
    NoAttacks();
    harness.engine().scenes().Register({"Loading", {}, [](engine::World&) {}});
    game::Loading::Level = "Menu";
    for (int i = 0; i < 12; ++i) gm->TutorialPopup.push_back(Panel("TutorialPopup" + std::to_string(i)));
    gm->ContinueButton = Control("ContinueButton");
    gm->TutorialTitle = Panel("TutorialTitle");
    gm->QuarantineButtonTutFrame = Panel("QuarantineButtonTutFrame");
    gm->LiquidationButtonTutFrame = Panel("LiquidationButtonTutFrame");
    gm->SurvivorButtonTutFrame = Panel("SurvivorButtonTutFrame");
    gm->TempTip = Panel("TempTip");
    // A first run: no tutorial key, and the line filled as the queue's own start fills it then.
    engine::Settings::DeleteKey("TutorialDone");
    queue->StartQueueWave();
    for (engine::GameObject* npc : queue->currentQueue) {
      npc->GetComponent<game::NPCSymptomSystem>()->fixedConfig.emplace();  // as the survivor templates carry it
    }
    harness.Step();
  }
  const game::NPCSymptomSystem& AtCheckpoint() const {
    return *queue->currentAtCheckpoint->GetComponent<game::NPCSymptomSystem>();
  }
};

}  // namespace

TEST(GuidedTutorial, leads_through_its_three_fixed_survivors_to_the_rank_screen_and_the_reload) {
  Tutorial run;
  game::GameManager& gm = *run.gm;
  gm.ActivateTutorial();
  ASSERT_TRUE(gm.TutorialActivated);
  EXPECT_TRUE(RunYard::Shown(gm.TutorialPopup[0]));
  EXPECT_TRUE(RunYard::Shown(gm.TutorialTitle));
  gm.OnContinue();
  ASSERT_TRUE(run.StepUntil([&] { return RunYard::Shown(gm.NextNPCButton); }));
  EXPECT_FALSE(RunYard::Shown(gm.TimerBase));  // no countdown in the tutorial

  // The first survivor: skin cuts, quarantine only.
  ASSERT_TRUE(run.CallSurvivor());
  EXPECT_EQ(run.AtCheckpoint().currentState, InfectionState::Quarantine);
  gm.OnBackpackButton();
  run.harness.StepSeconds(0.6f);
  gm.OnExaminBack();
  ASSERT_TRUE(run.StepUntil([&] { return RunYard::Shown(gm.SymptomsButton); }, 2.0f));
  gm.OnSymptomsButton();
  gm.OnSymptomChartBack();
  ASSERT_TRUE(run.StepUntil([&] { return RunYard::Shown(gm.ScannerButton); }, 2.0f));
  gm.OnScannerButton();
  gm.OnSymptomRecorded();
  ASSERT_TRUE(RunYard::Shown(gm.DistributionButton));
  gm.OnDistributionButton();
  EXPECT_TRUE(RunYard::Shown(gm.QuarantineButtonTutFrame));
  gm.SendToQuarantine();

  // The second is called by itself: heart rate 190, liquidation only.
  ASSERT_TRUE(run.StepUntil([&] { return RunYard::Shown(gm.HeartScannerButton) && run.queue->IsNPCAtCheckpoint(); }));
  EXPECT_EQ(run.AtCheckpoint().currentState, InfectionState::Liquidation);
  EXPECT_EQ(run.AtCheckpoint().heartRate, 190);
  gm.OnHeartButton();
  gm.OnBPMRecorded();
  EXPECT_TRUE(RunYard::Shown(gm.LiquidationButtonTutFrame));
  gm.OnDistributionButton();
  gm.SendToLiquidation();

  // The third: not infected, a temperature of 36.2, the safe zone only.
  ASSERT_TRUE(run.StepUntil([&] { return RunYard::Shown(gm.TempScannerButton) && run.queue->IsNPCAtCheckpoint(); }));
  EXPECT_EQ(run.AtCheckpoint().currentState, InfectionState::NotInfected);
  EXPECT_FLOAT_EQ(run.AtCheckpoint().bodyTemperature, 36.2f);
  gm.OnTempButton();
  gm.OnTempRecorded();
  EXPECT_TRUE(RunYard::Shown(gm.SurvivorButtonTutFrame));
  gm.OnDistributionButton();
  gm.SendToSafeZone();

  // No feedback popup after the third: the closing panel, and no key until it is closed.
  ASSERT_TRUE(run.StepUntil([&] { return RunYard::Shown(gm.TutorialPopup[11]); }));
  EXPECT_FALSE(RunYard::Shown(gm.DecisionPopup));
  EXPECT_FALSE(engine::Settings::HasKey("TutorialDone"));
  EXPECT_FALSE(engine::Settings::HasKey("ScanningIntro"));
  EXPECT_EQ(run.economy->EliminationCounts, 0);  // nothing was judged or charged

  gm.TutorialPopup[11]->SetActive(false);  // its button closes it, then calls the handler
  gm.OnEndPopupBack();
  run.harness.StepSeconds(0.55f);
  EXPECT_TRUE(engine::Settings::HasKey("TutorialDone"));
  EXPECT_TRUE(engine::Settings::HasKey("ScanningIntro"));
  EXPECT_EQ(run.rank->currentXP, 50);
  run.harness.StepSeconds(5.6f);
  EXPECT_EQ(game::Loading::Level, "NewGameplay");
  EXPECT_EQ(engine::Scenes::activeSceneName(), "Loading");
}
