// The run controller's wave: the countdown, the rising attack chance over a wave of three survivors,
// the earnings and rank screens, and pause.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/PostEffect.h"
#include "game/frontend/GameModeManager.h"
#include "tests/game/run/RunFixture.h"

using engine::LogLevel;
using game::DestinationZone;
using game::InfectionState;
using run_testing::RunYard;

// Every expected time here counts from the moment the countdown text reads "05", and the
// announcement delay counts from the end of the countdown.
TEST(GameManagerWave, the_countdown_shows_05_to_00_a_second_each_then_offers_the_first_survivor) {
  RunYard run;
  run.gm->StartWaveTimer();
  run.gm->ActivateNPCs();
  run.harness.QueueRandom({7.0});  // the announcements' delay, drawn when the countdown ends
  auto* text = run.gm->textObject->GetComponent<engine::ui::Text>();
  EXPECT_EQ(text->text(), "05");
  EXPECT_TRUE(RunYard::Shown(run.gm->TimerBase));

  // The list starts with the text already on display, so the loop's comparison with `back()`
  // always has an element to read and a label is added only when it changes.
  std::vector<std::string> shown{text->text()};
  const float start = engine::Time::time();
  ASSERT_TRUE(run.StepUntil([&] {
    if (text->text() != shown.back()) shown.push_back(text->text());
    return run.harness.Logged(LogLevel::Info, "Countdown finished!");
  }));
  EXPECT_EQ(shown, (std::vector<std::string>{"05", "04", "03", "02", "01", "00"}));
  // Six labels of one second each make 6 s, because "00" also stays up for its second. The 0.2 s
  // tolerance absorbs the length of the steps.
  EXPECT_NEAR(engine::Time::time() - start, 6.0f, 0.2f);
  EXPECT_FALSE(RunYard::Shown(run.gm->TimerBase));
  EXPECT_FALSE(RunYard::Shown(run.gm->textObject));
  EXPECT_TRUE(RunYard::Shown(run.gm->TopBar));
  EXPECT_TRUE(run.queue->IsNPCReadyForCall());
  EXPECT_TRUE(run.StepUntil([&] { return RunYard::Shown(run.gm->NextNPCButton); }, 0.1f));

  // No announcement component in this yard: its absence is logged when the drawn 7 s are up.
  run.harness.StepSeconds(6.8f);
  // At most about 0.1 s passed while waiting for the button, so some 6.9 s are up here, still
  // short of the drawn 7. The next 0.4 s bring the total to at least 7.2.
  EXPECT_EQ(run.LoggedPart(LogLevel::Warning, "the wave has no announcements"), 0u);
  run.harness.StepSeconds(0.4f);
  EXPECT_EQ(run.LoggedPart(LogLevel::Warning, "the wave has no announcements"), 1u);
}

TEST(GameManagerWave, without_its_countdown_text_the_wave_logs_the_error_and_still_offers_the_first_survivor) {
  RunYard run;
  // Cleared before the wave timer starts, so the countdown finds no text to write to. The wave
  // must still go on to its first call.
  run.gm->textObject = nullptr;
  run.gm->StartWaveTimer();
  run.gm->ActivateNPCs();
  EXPECT_TRUE(run.harness.Logged(LogLevel::Error, "Text object not assigned!"));
  EXPECT_FALSE(RunYard::Shown(run.gm->TimerBase));
  EXPECT_TRUE(run.StepUntil([&] { return RunYard::Shown(run.gm->NextNPCButton); }));
}

TEST(GameManagerWave, each_wave_start_prices_its_decisions_at_the_stored_rank) {
  RunYard run;
  EXPECT_EQ(run.economy->XpPerRightDecision(), 10);
  // Stored after the yard is built and read by `ActivateNPCs`, so the price per right decision
  // moves from 10 to 20 only at the wave start.
  engine::Settings::SetInt("RankIndex", 2);  // as a rank screen stores a rank gained
  run.gm->ActivateNPCs();
  EXPECT_EQ(run.economy->CurrentRank, 2);
  EXPECT_EQ(run.economy->XpPerRightDecision(), 20);
}

// With the defaults the chance climbs 0.3, 0.4, ... 1.0 over the eight rolls a wave can have: three for
// each of the first two survivors, two for the third, the last 1.5 s after its backpack search.
TEST(GameManagerWave,
     a_quiet_wave_rolls_eight_times_up_to_certainty_and_the_third_survivor_ends_in_the_earnings_screen) {
  RunYard run;
  ASSERT_TRUE(run.StartWave());
  // An attack starts when the roll is no higher than the chance. A roll of 1.0 therefore fails
  // against 0.3 to 0.9 and succeeds only when the chance has climbed to 1.0, on the eighth roll.
  run.harness.QueueRandom({1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0});
  EXPECT_EQ(run.gm->totalScans, 1);

  for (int survivor = 0; survivor < 2; ++survivor) {
    ASSERT_TRUE(run.Process(InfectionState::Quarantine, DestinationZone::Quarantine)) << survivor;
    EXPECT_TRUE(RunYard::Shown(run.gm->DecisionPopup)) << survivor;
    // The earnings screen belongs to the end of the wave, so the first two decisions must show
    // only the popup, which is closed before the next survivor is called.
    EXPECT_FALSE(RunYard::Shown(run.economy->RewardScreen)) << survivor;
    ASSERT_TRUE(run.ClosePopup()) << survivor;
  }
  EXPECT_EQ(run.Rolls().size(), 6u);

  // The third survivor is taken through its steps one at a time so that the test can stop between
  // the backpack search and the decision, where the eighth roll falls.
  ASSERT_TRUE(run.CallSurvivor());
  run.GiveCase(InfectionState::Quarantine);
  run.gm->OnBackpackButton();
  run.harness.StepSeconds(0.6f);
  run.gm->OnExaminBack();
  ASSERT_TRUE(run.StepUntil([&] { return run.Rolls().size() == 8u; }));
  EXPECT_EQ(run.attack->triggers, 1);
  const std::vector<float> expected{0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
  // The chance for index n is 0.3 + 0.1 * n: index 0 gives 0.3 and index 7 gives 1.0, the only one
  // that triggers. The wave number stays 1 throughout, since all eight rolls belong to one wave.
  for (size_t roll = 0; roll < expected.size(); ++roll) {
    EXPECT_FLOAT_EQ(run.Rolls()[roll].chance, expected[roll]) << roll;
    EXPECT_EQ(run.Rolls()[roll].triggered, roll == 7) << roll;
    EXPECT_EQ(run.Rolls()[roll].wave, 1) << roll;
  }
  EXPECT_TRUE(run.harness.Logged(LogLevel::Info, "Zombie attack triggered! Roll: 1"));
  EXPECT_TRUE(run.harness.Logged(LogLevel::Info, "No zombie attack. Roll: 1 | Chance was: 0.9"));

  // The attack holds the inspection controls back until its return.
  run.harness.StepSeconds(1.0f);
  EXPECT_FALSE(RunYard::Shown(run.gm->ScannerButton));
  // The test calls this itself in place of the attack's return. The scanner control must appear at
  // once, with no further step.
  run.gm->ReleaseHeldReveals();
  EXPECT_TRUE(RunYard::Shown(run.gm->ScannerButton));

  ASSERT_TRUE(run.Decide(DestinationZone::Quarantine));
  EXPECT_TRUE(RunYard::Shown(run.economy->RewardScreen));
  EXPECT_FALSE(RunYard::Shown(run.gm->DecisionPopup));
  // Ending the wave moves the count from 1 to 2 and clears what the attack left behind: the
  // attacked flag is down and the chance is back at 0.3, so the next wave climbs from the start
  // again.
  EXPECT_EQ(run.gm->totalScans, 2);
  EXPECT_FALSE(run.gm->alreadyAttacked);
  EXPECT_FLOAT_EQ(run.gm->currentAttackChance, 0.3f);
  // Twice the 1.5 s delay of the last roll, so a roll still pending from the backpack search would
  // have shown up by now.
  run.harness.StepSeconds(3.0f);
  EXPECT_EQ(run.Rolls().size(), 8u);  // nothing rolls after the wave's last survivor
  EXPECT_FALSE(RunYard::Shown(run.gm->NextNPCButton));
}

TEST(GameManagerWave, a_roll_equal_to_the_chance_starts_the_attack_and_later_moments_of_the_wave_roll_no_more) {
  RunYard run;
  ASSERT_TRUE(run.StartWave());
  // Exactly the starting chance, which pins the comparison as inclusive: with a strict one this
  // roll would not attack.
  run.harness.QueueRandom({0.3});
  run.gm->OnNextCalled();
  run.queue->CallNextNPC();
  ASSERT_TRUE(run.StepUntil([&] { return !run.Rolls().empty(); }));
  EXPECT_TRUE(run.Rolls()[0].triggered);
  EXPECT_FLOAT_EQ(run.Rolls()[0].roll, 0.3f);
  EXPECT_EQ(run.attack->triggers, 1);
  EXPECT_TRUE(run.gm->alreadyAttacked);

  // The backpack control waits for the attack's return.
  run.harness.StepSeconds(1.5f);
  EXPECT_FALSE(RunYard::Shown(run.gm->BackpackButton));
  run.gm->ReleaseHeldReveals();
  EXPECT_TRUE(RunYard::Shown(run.gm->BackpackButton));

  // The search is a moment that would otherwise roll. The attack flag makes it log a message
  // instead, so the roll count and the trigger count both stay at 1.
  ASSERT_TRUE(run.SearchBackpack());
  EXPECT_EQ(run.Rolls().size(), 1u);
  EXPECT_TRUE(run.harness.Logged(LogLevel::Info, "Zombie attack already triggered in this scan cycle."));
  EXPECT_EQ(run.attack->triggers, 1);
}

TEST(GameManagerWave, pause_holds_the_countdown_and_a_zone_view_until_resumed) {
  RunYard run;
  run.NoAttacks();
  run.gm->StartWaveTimer();
  run.gm->ActivateNPCs();
  run.harness.StepSeconds(1.5f);
  auto* text = run.gm->textObject->GetComponent<engine::ui::Text>();
  // The label is captured rather than spelled out, so the check is only that it does not change
  // during the pause.
  const std::string heldAt = text->text();
  run.gm->PauseGame();
  EXPECT_TRUE(RunYard::Shown(run.gm->PauseMenu));
  // Longer than the whole 6 s countdown, so a timer that ignored the pause would have finished and
  // offered the next survivor.
  run.harness.StepSeconds(10.0f);
  EXPECT_EQ(text->text(), heldAt);
  EXPECT_FALSE(RunYard::Shown(run.gm->NextNPCButton));
  run.gm->ResumeGame();
  EXPECT_FALSE(RunYard::Shown(run.gm->PauseMenu));
  ASSERT_TRUE(run.StepUntil([&] { return RunYard::Shown(run.gm->NextNPCButton); }, 10.0f));

  ASSERT_TRUE(run.CallSurvivor());
  run.GiveCase(InfectionState::NotInfected);
  ASSERT_TRUE(run.SearchBackpack());
  run.gm->SendToSafeZone();  // a 10.5 s zone view
  run.harness.StepSeconds(2.0f);
  // The Escape key opens the pause menu too, and closes it again.
  engine::Input::Scripted().KeyPress(engine::KeyCode::Escape);
  // The key press is only scripted; it takes a step for the controller to see it and react.
  run.harness.Step();
  EXPECT_TRUE(RunYard::Shown(run.gm->PauseMenu));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  // Nearly three times the 10.5 s zone view. With the time scale at 0, none of it may count
  // towards the view.
  run.harness.StepSeconds(30.0f);
  EXPECT_FALSE(RunYard::Shown(run.gm->DecisionPopup));
  engine::Input::Scripted().KeyPress(engine::KeyCode::Escape);
  run.harness.Step();
  EXPECT_FALSE(RunYard::Shown(run.gm->PauseMenu));
  // The 2 s before the pause and these 8 s make about 10 s of the 10.5 s view, so the popup is
  // still due. The remaining half second fits in the 1 s wait that follows.
  run.harness.StepSeconds(8.0f);
  EXPECT_FALSE(RunYard::Shown(run.gm->DecisionPopup));
  EXPECT_TRUE(run.StepUntil([&] { return RunYard::Shown(run.gm->DecisionPopup); }, 1.0f));
}

// The rank screen starts the next wave once: by its continue control or, left alone, 5.5 s later.
TEST(GameManagerWave, the_rank_screen_starts_exactly_one_next_wave) {
  for (const bool pressContinue : {true, false}) {
    SCOPED_TRACE(pressContinue ? "continue pressed" : "left alone");
    // Built anew in each pass, so that the wave started by one way of leaving the rank screen
    // cannot affect the check of the other.
    RunYard run;
    run.gm->ShowRankMenu(10);
    if (pressContinue) {
      run.harness.StepSeconds(0.5f);
      run.gm->OnRankContinue();
    } else {
      // 5.4 s is just short of the automatic start and the line must still be empty; the 0.2 s
      // after it reach 5.6 s and pass the 5.5 s mark.
      run.harness.StepSeconds(5.4f);
      EXPECT_TRUE(run.queue->currentQueue.empty());
      run.harness.StepSeconds(0.2f);
    }
    ASSERT_EQ(run.queue->currentQueue.size(), 3u);
    EXPECT_TRUE(RunYard::Shown(run.gm->TimerBase));
    // A copy of the pointers, taken to compare identities later: a second wave start that refilled
    // the line with three new survivors would keep the size but not match.
    const std::vector<engine::GameObject*> line = run.queue->currentQueue;

    run.gm->OnRankContinue();
    // Long enough for the 6 s countdown to finish and, in the pass that pressed continue, for the
    // 5.5 s automatic start to come due as well. Neither that nor the two extra presses may start
    // another wave, hence two ignored calls and one finished countdown.
    run.harness.StepSeconds(8.0f);
    run.gm->OnRankContinue();
    EXPECT_EQ(run.queue->currentQueue, line);
    EXPECT_EQ(run.LoggedPart(LogLevel::Info, "OnRankContinue ignored"), 2u);
    EXPECT_EQ(run.harness.LoggedCount(LogLevel::Info, "Countdown finished!"), 1u);
  }
}

TEST(GameManagerWave, the_scanning_run_starts_with_the_post_effect_on_only_once_the_intro_was_seen) {
  for (const bool introSeen : {true, false}) {
    SCOPED_TRACE(introSeen ? "intro seen" : "first run");
    testing_support::Harness harness;
    // The key and the mode are set before the controller exists, because its first step decides
    // from them how the run starts.
    if (introSeen) engine::Settings::SetString("ScanningIntro", "Done");
    game::GameModeManager::SelectedMode = game::GameplayMode::Scanning;
    engine::GameObject& object = harness.world().CreateObject("GameManager");
    auto& post = object.AddComponent<engine::PostEffect>();
    auto& gm = object.AddComponent<game::GameManager>();
    gm.postEffect = &post;
    // Deliberately different from the base chance, so the last check proves that the start resets
    // it.
    gm.currentAttackChance = 0.8f;
    harness.Step();
    EXPECT_TRUE(harness.Logged(LogLevel::Info, "Starting Scanning Gameplay..."));
    EXPECT_EQ(post.enabled(), introSeen);
    EXPECT_FLOAT_EQ(gm.currentAttackChance, gm.baseZombieAttackChance);
  }
}
