// The run controller's decisions: judged through the real economy, carried out once, and the wave
// settled into the stored money with the run's account written as it goes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/survivors/HeartController.h"
#include "tests/game/run/RunFixture.h"

using engine::LogLevel;
using game::DestinationZone;
using game::InfectionState;
using run_testing::RunYard;

namespace {

// Each test builds its own yard, drives the run controller through the yard's helpers or the
// controller's own button handlers, and then reads the outcome from the screen objects, the
// economy, the queue and the run report. NoAttacks() runs in the constructor, so it is in force
// before StartWave(). A survivor is handled in a fixed order: called to the checkpoint, given its
// case, its backpack searched, then sent to a zone.
struct RunWithoutAttacks : RunYard {
  RunWithoutAttacks() { NoAttacks(); }
};

// One survivor of a wave: its real state, the zone the player picks, and a count that is handed to
// Process() and expected back unchanged in the decision record. The right zone is not listed,
// since it follows from the state.
struct Survivor {
  InfectionState truth;
  DestinationZone chosen;
  int restrictedApproved;
};

// The sums are for the whole wave, with net = gross - cost, so net may be negative.
struct WaveCase {
  const char* name;
  std::vector<Survivor> survivors;
  int gross, cost, net, xp;
};

}  // namespace

TEST(GameManagerDecision, a_wave_is_judged_through_the_economy_and_settled_into_the_stored_money) {
  // Every survivor brings $300, so both waves gross $900. In the first wave the one wrong choice,
  // Liquidation sent to Safe, costs 250, and two right ones earn 2 x 10 XP. The second has that
  // same 250 plus 750 for its second survivor, which makes 1000, and one right choice for 10 XP.
  const std::vector<WaveCase> cases{
      {"$900 less a $250 penalty",
       {{InfectionState::Quarantine, DestinationZone::Quarantine, 0},
        {InfectionState::NotInfected, DestinationZone::Safe, 0},
        {InfectionState::Liquidation, DestinationZone::Safe, 0}},
       900,
       250,
       650,
       20},
      {"a net loss of $100",
       {{InfectionState::Liquidation, DestinationZone::Safe, 0},
        {InfectionState::NotInfected, DestinationZone::Liquidation, 3},
        {InfectionState::Quarantine, DestinationZone::Quarantine, 0}},
       900,
       1000,
       -100,
       10},
  };
  for (const WaveCase& wave : cases) {
    SCOPED_TRACE(wave.name);
    // A fresh yard for each wave: the checks below expect wave number 1, a single wave record and
    // no money beforehand.
    RunWithoutAttacks run;
    ASSERT_TRUE(run.StartWave());
    for (size_t i = 0; i < wave.survivors.size(); ++i) {
      const Survivor& survivor = wave.survivors[i];
      ASSERT_TRUE(run.Process(survivor.truth, survivor.chosen, survivor.restrictedApproved)) << i;
      // The right zone comes from the economy's own mapping, while the sums in the table are plain
      // numbers, so a mistake in the mapping would still show in the totals.
      const bool right = game::EconomyManager::GetExpectedZoneFromInfectionState(survivor.truth) == survivor.chosen;
      EXPECT_EQ(run.gm->TextPrompt->text(), right ? "YOU MADE A RIGHT DECISION" : "YOU MADE A WRONG DECISION") << i;
      EXPECT_EQ(run.gm->LineImage->color, (right ? run.gm->RightDecision : run.gm->WrongDecision).ToVector()) << i;
      // The popup is closed between survivors; after the last decision the reward screen is
      // expected instead.
      if (i + 1 < wave.survivors.size()) {
        ASSERT_TRUE(run.ClosePopup()) << i;
      }
    }
    ASSERT_TRUE(RunYard::Shown(run.economy->RewardScreen));
    EXPECT_EQ(run.economy->CurrentProcessedIncome, wave.gross);
    EXPECT_EQ(run.economy->totalCost, wave.cost);
    EXPECT_EQ(run.economy->netIncome, wave.net);

    // Every wave with a penalty is offered a cashback; this player declines it.
    run.harness.StepSeconds(1.2f);
    run.economy->SaveTotalIncome();
    run.harness.StepSeconds(4.0f);
    run.economy->DeclineCashbackAndSave();
    // Starting from 0, the stored money is the wave's net as it stands: the second wave leaves
    // -100, not a floor of 0.
    EXPECT_EQ(engine::Settings::GetInt("TotalIncome", 0), wave.net);

    const game::RunReport& report = game::RunReport::Current();
    ASSERT_EQ(report.decisions.size(), wave.survivors.size());
    for (size_t i = 0; i < wave.survivors.size(); ++i) {
      const game::DecisionRecord& decision = report.decisions[i];
      const Survivor& survivor = wave.survivors[i];
      const DestinationZone expected = game::EconomyManager::GetExpectedZoneFromInfectionState(survivor.truth);
      EXPECT_EQ(decision.wave, 1) << i;
      EXPECT_EQ(decision.state, game::InfectionStateName(survivor.truth)) << i;
      EXPECT_EQ(decision.expected, game::DestinationZoneName(expected)) << i;
      EXPECT_EQ(decision.chosen, game::DestinationZoneName(survivor.chosen)) << i;
      EXPECT_EQ(decision.right, expected == survivor.chosen) << i;
      // The income is the same for a wrong decision; what it costs is kept apart in the penalty.
      EXPECT_EQ(decision.income, 300) << i;
      EXPECT_EQ(decision.penalty, game::EconomyManager::GetPenaltyAmount(expected, survivor.chosen)) << i;
      EXPECT_EQ(decision.xp, decision.right ? 10 : 0) << i;
      EXPECT_EQ(decision.restricted_approved, survivor.restrictedApproved) << i;
    }
    ASSERT_EQ(report.waves.size(), 1u);
    const game::WaveRecord& settled = report.waves[0];
    EXPECT_EQ(settled.wave, 1);
    EXPECT_EQ(settled.settlement, "declined");
    EXPECT_EQ(settled.net_income, wave.net);
    EXPECT_EQ(settled.money_before, 0);
    EXPECT_EQ(settled.money_after, wave.net);
    // Compared as a gain, so the check does not depend on the XP the run began with.
    EXPECT_EQ(settled.xp_after - settled.xp_before, wave.xp);
    EXPECT_EQ(settled.rank_after, 0);
  }
}

TEST(GameManagerDecision, a_second_accept_during_the_zone_view_is_ignored_so_the_wave_ends_once) {
  RunWithoutAttacks run;
  ASSERT_TRUE(run.StartWave());
  for (int survivor = 0; survivor < 3; ++survivor) {
    ASSERT_TRUE(run.CallSurvivor()) << survivor;
    run.GiveCase(InfectionState::Quarantine);
    ASSERT_TRUE(run.SearchBackpack()) << survivor;
    run.gm->SendToQuarantine();
    EXPECT_FALSE(RunYard::Shown(run.gm->distributionManager->AcceptButton));
    run.harness.StepSeconds(1.0f);
    // Calls the handler directly, past the hidden accept button, one second into the first
    // decision's zone view.
    run.gm->SendToLiquidation();
    // The third survivor ends the wave, so the reward screen may come in place of the popup.
    ASSERT_TRUE(run.StepUntil(
        [&] { return RunYard::Shown(run.gm->DecisionPopup) || RunYard::Shown(run.economy->RewardScreen); }));
    if (survivor < 2) {
      ASSERT_TRUE(run.ClosePopup());
    }
  }
  EXPECT_EQ(run.LoggedPart(LogLevel::Info, "SendToLiquidation ignored"), 3u);
  // Three decisions for six calls: the second call of each pair left no record.
  EXPECT_EQ(game::RunReport::Current().decisions.size(), 3u);
  EXPECT_EQ(run.economy->EliminationCounts, 3);
  EXPECT_EQ(run.economy->totalCost, 0);
  EXPECT_EQ(run.queue->resolvedNPCCount, 3);
  EXPECT_EQ(run.gm->totalScans, 2);
}

TEST(GameManagerDecision, the_next_survivor_control_acts_only_when_the_front_survivor_is_ready_and_hides_when_pressed) {
  RunWithoutAttacks run;
  run.gm->ActivateNPCs();
  run.gm->OnNextCalled();  // the line is still walking to its places
  // The log is counted over the whole test, so the refusal further down brings this count to 2.
  EXPECT_EQ(run.LoggedPart(LogLevel::Info, "Next survivor not ready for a call"), 1u);

  run.gm->StartWaveTimer();
  ASSERT_TRUE(run.StepUntil([&] { return RunYard::Shown(run.gm->NextNPCButton); }));
  // The scene's other listener on the control may call the survivor first; the press still counts.
  run.queue->CallNextNPC();
  run.gm->OnNextCalled();
  EXPECT_FALSE(RunYard::Shown(run.gm->NextNPCButton));
  run.harness.StepSeconds(0.5f);
  // The front survivor has already been called half a second ago, so this press is refused, yet
  // the one under way must still arrive.
  run.gm->OnNextCalled();
  EXPECT_EQ(run.LoggedPart(LogLevel::Info, "Next survivor not ready for a call"), 2u);
  EXPECT_TRUE(run.StepUntil([&] { return RunYard::Shown(run.gm->BackpackButton); }));
}

TEST(GameManagerDecision, the_survivor_sent_away_loses_its_markers_and_speaks_its_zone_line) {
  RunWithoutAttacks run;
  ASSERT_TRUE(run.StartWave());
  ASSERT_TRUE(run.CallSurvivor());
  // Held by reference because the queue lets go of the survivor inside SendToLiquidation(), and
  // the markers are checked after that.
  engine::GameObject& sent = *run.queue->currentAtCheckpoint;
  engine::World& world = run.harness.world();
  auto& heart = sent.AddComponent<game::HeartController>();
  heart.Heart = &world.CreateObject("Heart", &sent.transform());
  heart.Forehead = &world.CreateObject("Forehead", &sent.transform());
  engine::AudioSource& source = run.GiveVoice(sent, game::VoiceCategory::NPC_Liquidation);
  run.GiveCase(InfectionState::Liquidation);
  ASSERT_TRUE(run.SearchBackpack());

  run.gm->SendToLiquidation();
  // No frame is stepped between the decision and these checks, so all of it has to happen within
  // the call itself.
  EXPECT_EQ(run.queue->currentAtCheckpoint, nullptr);
  EXPECT_FALSE(heart.Heart->activeSelf());
  EXPECT_FALSE(heart.Forehead->activeSelf());
  EXPECT_TRUE(source.isPlaying());
  EXPECT_TRUE(RunYard::Shown(run.gm->LiquidationCam));
  EXPECT_TRUE(RunYard::Shown(run.gm->CCTVScreen));
}

TEST(GameManagerDecision, going_back_from_the_zone_menu_shows_the_inspection_controls_again) {
  RunWithoutAttacks run;
  ASSERT_TRUE(run.StartWave());
  ASSERT_TRUE(run.CallSurvivor());
  run.GiveCase(InfectionState::Quarantine, 1);
  ASSERT_TRUE(run.SearchBackpack());
  run.gm->OnDistributionButton();
  EXPECT_TRUE(RunYard::Shown(run.gm->DistributionMenu));
  for (engine::GameObject* control : {run.gm->ScannerButton, run.gm->HeartScannerButton, run.gm->TempScannerButton,
                                      run.gm->DistributionButton, run.gm->SymptomsButton}) {
    EXPECT_FALSE(RunYard::Shown(control)) << control->name();
  }
  run.gm->OnDecisionPopupBack();
  for (engine::GameObject* control : {run.gm->ScannerButton, run.gm->HeartScannerButton, run.gm->TempScannerButton,
                                      run.gm->DistributionButton, run.gm->SymptomsButton, run.gm->DisButtonFrame}) {
    EXPECT_TRUE(RunYard::Shown(control)) << control->name();
  }
  // The list is given up to a second to appear, unlike the controls, which must be back in the
  // same frame.
  EXPECT_TRUE(run.StepUntil([&] { return RunYard::Shown(run.gm->TaskList); }, 1.0f));
}

TEST(GameManagerDecision, closing_the_feedback_popup_twice_rolls_once) {
  RunWithoutAttacks run;
  ASSERT_TRUE(run.StartWave());
  ASSERT_TRUE(run.Process(InfectionState::NotInfected, DestinationZone::Safe));
  // Taken after the decision, so that just the rolls caused by closing the popup are counted.
  const size_t rollsBefore = run.Rolls().size();
  run.gm->OnDecisionPopup();
  run.gm->OnDecisionPopup();
  ASSERT_TRUE(run.StepUntil([&] { return RunYard::Shown(run.gm->NextNPCButton); }, 3.0f));
  // Time for a late second roll to show itself before the count is compared.
  run.harness.StepSeconds(2.0f);
  EXPECT_EQ(run.Rolls().size(), rollsBefore + 1);
  EXPECT_FALSE(RunYard::Shown(run.gm->DecisionPopup));
}
