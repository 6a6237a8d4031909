// The attack director: the alert after a trigger, the way up the tower after engage, and each way an
// attack ends (the return to the checkpoint, the shooting run's two waves, the reload after a breach).

#include "game/defence/ZombieAttackManager.h"

#include <gtest/gtest.h>

#include "engine/settings/SettingsStore.h"
#include "game/frontend/Loading.h"
#include "game/run/GameManager.h"
#include "tests/game/defence/AttackFixture.h"

namespace {

using testing_support::AttackStage;
using testing_support::kVoiceClipSeconds;

// Gives each test a fresh stage with its own world, so no alarm, fade or running sequence carries
// over to the next test.
class ZombieAttackManagerTest : public ::testing::Test {
 protected:
  AttackStage stage;
  // Refers into `stage`, so it has to stay declared after it: members are set up in declaration
  // order.
  game::ZombieAttackManager& attack = *stage.attack;
  bool VoicePlaying() const { return attack.voiceOverSource->isPlaying(); }
};

TEST(ZombieAttackTriangleWave, runs_from_zero_to_its_length_and_back_every_two_lengths) {
  struct Case {
    float t, expected;
  };
  const float length = 0.29f;
  for (const Case& c : {Case{0.0f, 0.0f}, Case{0.145f, 0.145f}, Case{0.29f, 0.29f}, Case{0.435f, 0.145f},
                        Case{0.58f, 0.0f}, Case{0.87f, 0.29f}, Case{10.0f * 0.58f + 0.1f, 0.1f}}) {
    EXPECT_NEAR(game::ZombieAttackManager::TriangleWave(c.t, length), c.expected, 1e-4f) << "t = " << c.t;
  }
  EXPECT_EQ(game::ZombieAttackManager::TriangleWave(1.0f, 0.0f), 0.0f) << "a flat pulse, no division by zero";
}

TEST_F(ZombieAttackManagerTest,
       the_trigger_hides_the_scanning_interface_raises_the_barrier_and_pulses_the_red_overlay) {
  engine::ui::CanvasGroup& overlay = *attack.redAlertCanvasGroup;
  EXPECT_FALSE(overlay.gameObject().activeSelf()) << "hidden until an attack";
  EXPECT_FLOAT_EQ(overlay.alpha(), attack.redPulseMin);

  attack.TriggerZombieAttack();
  EXPECT_FALSE(stage.scanningButton->activeSelf());
  for (engine::GameObject* section : attack.barrierObjects) EXPECT_TRUE(section->activeSelf());
  EXPECT_TRUE(overlay.gameObject().activeSelf());
  // Tracks the extremes so that the test also proves the pulse covers nearly its whole range
  // within 60 frames, and not just that each frame agrees with the formula.
  float lowest = 1.0f, highest = 0.0f;
  for (int frame = 0; frame < 60; ++frame) {
    stage.yard.harness.Step();
    // Worked out from the engine's running time, not from the moment of the trigger, so the phase
    // of the pulse depends on the clock and the alert may begin anywhere in the cycle.
    const float expected =
        attack.redPulseMin + game::ZombieAttackManager::TriangleWave(engine::Time::time() * attack.redPulseSpeed,
                                                                     attack.redPulseMax - attack.redPulseMin);
    ASSERT_NEAR(overlay.alpha(), expected, 1e-5f);
    lowest = std::min(lowest, overlay.alpha());
    highest = std::max(highest, overlay.alpha());
  }
  EXPECT_LT(lowest, 0.05f);
  EXPECT_GT(highest, 0.26f);
  EXPECT_LE(highest, attack.redPulseMax + 1e-5f);
}

// Both fades are linear over 2 s, so the volume is half way at 1 s. The tolerance of 0.02 allows
// for the frame in which the check happens to fall.
TEST_F(ZombieAttackManagerTest, the_alarm_fades_in_over_two_seconds_and_out_after_engage) {
  engine::AudioSource& alarm = *attack.alarmSoundSource;
  const float start = stage.Now();
  attack.TriggerZombieAttack();
  EXPECT_TRUE(alarm.isPlaying());
  stage.StepTo(start, 1.0f);
  EXPECT_NEAR(alarm.volume, 0.5f, 0.02f);
  stage.StepTo(start, 2.1f);
  EXPECT_FLOAT_EQ(alarm.volume, 1.0f);

  // Engage waits until the fade in is complete, so the fade out starts from full volume and its
  // half-way point is again 0.5.
  stage.StepTo(start, 3.0f);
  const float engaged = stage.Now();
  attack.OnEngageButtonClicked();
  stage.StepTo(engaged, 1.0f);
  EXPECT_NEAR(alarm.volume, 0.5f, 0.02f);
  EXPECT_TRUE(alarm.isPlaying());
  stage.StepTo(engaged, 2.1f);
  EXPECT_FLOAT_EQ(alarm.volume, 0.0f);
  EXPECT_FALSE(alarm.isPlaying()) << "stopped at the end of the fade out";
}

TEST_F(ZombieAttackManagerTest, a_second_trigger_leaves_one_voice_loop_and_one_alarm_fade) {
  const float start = stage.Now();
  attack.TriggerZombieAttack();
  stage.StepTo(start, 0.5f);
  attack.TriggerZombieAttack();  // the first loop would speak at 1 s, 9 s, ...; the second at 1.5 s, 9.5 s
  // At 1.2 s the first loop would be speaking, had it survived, and the second has not begun.
  // Silence here therefore shows that only the newer loop is left.
  stage.StepTo(start, 1.2f);
  EXPECT_FALSE(VoicePlaying()) << "the first trigger's voice loop was stopped";
  stage.StepTo(start, 1.6f);
  EXPECT_TRUE(VoicePlaying());
  // The same check one period later: the old loop would speak at 9 s, the new one speaks at 9.5 s.
  stage.StepTo(start, 9.2f);
  EXPECT_FALSE(VoicePlaying());
  stage.StepTo(start, 9.6f);
  EXPECT_TRUE(VoicePlaying());

  // A trigger while the engage's fade out runs: that fade must not silence the new alarm at its end.
  const float engaged = stage.Now();
  attack.OnEngageButtonClicked();
  stage.StepTo(engaged, 0.5f);
  attack.TriggerZombieAttack();
  // The fade out would have ended at 2 s and the new fade in ends at 2.5 s, so 3 s lies past both.
  // An alarm still playing at full volume means that the older fade was cancelled and did not stop
  // it.
  stage.StepTo(engaged, 3.0f);
  EXPECT_TRUE(attack.alarmSoundSource->isPlaying());
  EXPECT_FLOAT_EQ(attack.alarmSoundSource->volume, 1.0f);
}

TEST_F(ZombieAttackManagerTest, the_voice_speaks_one_second_after_the_trigger_and_every_eight_seconds_until_engage) {
  const float start = stage.Now();
  attack.TriggerZombieAttack();
  // Each moment is checked 0.05 s before and 0.05 s after it is due. The voice is due at 1 s, 9 s
  // and 17 s after the trigger.
  stage.StepTo(start, 0.95f);
  EXPECT_FALSE(stage.Shown(attack.attackPopupUI));
  EXPECT_FALSE(VoicePlaying());
  stage.StepTo(start, 1.05f);
  EXPECT_TRUE(stage.Shown(attack.attackPopupUI));
  EXPECT_TRUE(VoicePlaying());
  // The clip ends well before the next call is due, so the voice found playing at 9.05 s is a new
  // start and not the old one running on.
  stage.StepTo(start, 1.0f + kVoiceClipSeconds + 0.1f);
  EXPECT_FALSE(VoicePlaying());
  stage.StepTo(start, 8.95f);
  EXPECT_FALSE(VoicePlaying());
  stage.StepTo(start, 9.05f);
  EXPECT_TRUE(VoicePlaying());
  stage.StepTo(start, 17.05f);
  EXPECT_TRUE(VoicePlaying());

  // Pressed while the third call is still sounding, so the silence on the next line comes from the
  // engage and not from the end of the clip.
  attack.OnEngageButtonClicked();
  EXPECT_FALSE(VoicePlaying()) << "engage silences the voice at once";
  EXPECT_FALSE(stage.Shown(attack.attackPopupUI));
  // A surviving loop would have spoken again at 25 s and would still be heard here.
  stage.StepTo(start, 25.2f);
  EXPECT_FALSE(VoicePlaying()) << "and the loop is over";
}

// Times count from the first press: the tower at 1.5 s, the protect popup at 3 s, the weapon at
// 5.5 s, the wave at 6 s and the shooting controls at 6.5 s. Each step is checked shortly before
// and after it is due, so a change to one wait also moves the later ones and shows up here.
TEST_F(ZombieAttackManagerTest, engage_reaches_the_tower_at_1_5_s_starts_the_wave_at_6_s_and_the_controls_at_6_5_s) {
  attack.TriggerZombieAttack();
  // Engage counts only while the alert awaits it, so the test waits for that state instead of
  // assuming a time.
  stage.yard.StepUntil([&] { return attack.awaitingEngage(); }, 2.0f);
  const float engaged = stage.Now();
  attack.OnEngageButtonClicked();
  EXPECT_FALSE(attack.isAlarmActive);
  attack.OnEngageButtonClicked();  // a second press finds no alert and starts nothing
  EXPECT_TRUE(stage.yard.harness.Logged(engine::LogLevel::Warning, "Engage pressed with no attack alert up; ignored."));

  stage.StepTo(engaged, 1.45f);
  EXPECT_FALSE(stage.Shown(attack.towerPlayer));
  EXPECT_TRUE(stage.Shown(attack.groundPlayer));
  // The black screen has to be complete before 1.5 s, because the ground player and camera are
  // exchanged for the tower's behind it.
  EXPECT_FLOAT_EQ(attack.blackScreenFader->canvasGroup->alpha(), 1.0f) << "faded to black meanwhile";
  stage.StepTo(engaged, 1.55f);
  EXPECT_TRUE(stage.Shown(attack.towerPlayer));
  EXPECT_TRUE(stage.Shown(attack.towerCamera));
  EXPECT_FALSE(stage.Shown(attack.groundPlayer));
  EXPECT_FALSE(stage.Shown(attack.FPSCamera));
  EXPECT_FALSE(stage.Shown(&attack.redAlertCanvasGroup->gameObject()));
  // The overlay is put back to its lowest value as well as hidden, so the next alert does not open
  // on a leftover brightness.
  EXPECT_FLOAT_EQ(attack.redAlertCanvasGroup->alpha(), attack.redPulseMin);
  EXPECT_FALSE(stage.Shown(attack.WeaponRoot));

  stage.StepTo(engaged, 2.95f);
  EXPECT_FALSE(stage.Shown(attack.ProtectpopupUI));
  stage.StepTo(engaged, 3.05f);
  EXPECT_TRUE(stage.Shown(attack.ProtectpopupUI));
  EXPECT_TRUE(stage.ProtectActive());

  stage.StepTo(engaged, 5.45f);
  EXPECT_FALSE(stage.Shown(attack.WeaponRoot));
  stage.StepTo(engaged, 5.55f);
  EXPECT_TRUE(stage.Shown(attack.WeaponRoot));
  // ProtectActive ends as the weapon appears, while the popup object itself stays up until the
  // controls arrive at 6.5 s. The two are checked separately for that reason.
  EXPECT_FALSE(stage.ProtectActive());
  EXPECT_TRUE(attack.AttackWarning->isPlaying());

  stage.StepTo(engaged, 5.95f);
  EXPECT_FALSE(stage.yard.pool->waveInProgress);
  stage.StepTo(engaged, 6.05f);
  EXPECT_TRUE(stage.yard.pool->waveInProgress);
  // The count of one also shows that the second press did not set a second sequence going.
  EXPECT_EQ(stage.yard.harness.LoggedCount(engine::LogLevel::Info, "Starting Wave 1 | Normal: 3 | Boss: 0"), 1u);

  stage.StepTo(engaged, 6.45f);
  EXPECT_FALSE(stage.Shown(attack.shootingUI));
  EXPECT_TRUE(stage.Shown(attack.ProtectpopupUI));
  stage.StepTo(engaged, 6.55f);
  EXPECT_TRUE(stage.Shown(attack.shootingUI));
  EXPECT_FALSE(stage.Shown(attack.ProtectpopupUI));
}

TEST_F(ZombieAttackManagerTest, a_won_scanning_attack_returns_the_interface_and_the_held_reveals_at_6_5_s) {
  // The run controller, switched off so it starts no run of its own; its next-survivor control comes
  // up when the feedback popup closes, which here happens while the attack holds the reveals.
  engine::World& world = stage.yard.harness.world();
  auto& run = world.CreateObject("GameManager").AddComponent<game::GameManager>();
  run.SetEnabled(false);
  engine::GameObject& nextButton = world.CreateObject("NextNPCButton");
  nextButton.SetActive(false);
  run.NextNPCButton = &nextButton;
  run.alreadyAttacked = true;
  // The attack's report is expected to carry this number as its scanning wave.
  run.totalScans = 2;
  attack.gameManager = &run;

  attack.TriggerZombieAttack();
  // Closing the feedback popup would normally bring up the next-survivor control. During an attack
  // the request has to be remembered and not lost, because the return shows it later.
  run.OnDecisionPopup();
  stage.yard.harness.Step();
  EXPECT_FALSE(nextButton.activeSelf()) << "held back during the attack";
  stage.announcements->StartAnnouncementCycle();  // the run's wave start during the attack is ignored
  EXPECT_EQ(stage.announcements->currentState, game::AnnouncementSystem::State::Inactive);
  stage.yard.StepUntil([&] { return attack.awaitingEngage(); }, 2.0f);
  stage.EngageAndWaitForTheWave();
  // The won screen opens only once the whole wave has fallen, so the button pressed below depends
  // on this step.
  ASSERT_TRUE(stage.KillTheWave());
  ASSERT_TRUE(stage.Shown(stage.yard.zone->zoneSecuredUI));

  const float pressed = stage.Now();
  stage.yard.zone->OnZoneSecuredPressed();
  stage.yard.zone->OnZoneSecuredPressed();  // acts once
  // The way back has two steps: player and cameras change at 5.5 s, the interface returns at 6.5
  // s. In between the attack still counts as underway, which keeps the held controls hidden.
  stage.StepTo(pressed, 5.45f);
  EXPECT_TRUE(stage.Shown(attack.towerPlayer));
  stage.StepTo(pressed, 5.55f);
  EXPECT_TRUE(stage.Shown(attack.groundPlayer));
  EXPECT_TRUE(stage.Shown(attack.FPSCamera));
  EXPECT_FALSE(stage.Shown(attack.towerPlayer));
  EXPECT_FALSE(stage.Shown(attack.WeaponRoot));
  EXPECT_FALSE(stage.Shown(attack.towerCamera));
  stage.StepTo(pressed, 6.45f);
  EXPECT_FALSE(stage.scanningButton->activeSelf());
  EXPECT_FALSE(nextButton.activeSelf());
  EXPECT_TRUE(attack.attackUnderway());
  stage.StepTo(pressed, 6.55f);
  EXPECT_TRUE(stage.scanningButton->activeSelf());
  EXPECT_TRUE(nextButton.activeSelf()) << "the held reveal comes with the return";
  EXPECT_FALSE(stage.hiddenPanel->activeSelf()) << "what was hidden before the attack stays hidden";
  EXPECT_FALSE(attack.attackUnderway());
  // The announcements wait their own delay after the interface is back, so the check adds that
  // delay to the return time.
  stage.StepTo(pressed, 6.55f + game::AnnouncementSystem::kAfterAttackDelay + 0.1f);
  EXPECT_EQ(stage.announcements->currentState, game::AnnouncementSystem::State::Playing);

  const auto& attacks = game::AttackReport::Current().attacks;
  // A single record is expected although the button was pressed twice.
  ASSERT_EQ(attacks.size(), 1u);
  const game::AttackRecord& record = attacks[0];
  EXPECT_EQ(record.scanning_wave, 2);
  EXPECT_EQ(record.zombies_spawned, 3);
  EXPECT_EQ(record.zombies_killed, 3);
  // Each zombie has 100 health, so two hits of 40 leave 20 and the third kills: 3 zombies times 3
  // hits gives 9.
  EXPECT_EQ(record.hits, 9) << "three hits of 40 fell each zombie";
  EXPECT_EQ(record.outcome, "won");
  // The wave was won, so the barrier never reached 0; the breach test expects exactly 0 in this
  // field.
  EXPECT_GT(record.barrier_lowest_health, 0.0f);
  EXPECT_EQ(stage.yard.harness.LoggedCount(engine::LogLevel::Info, "Zone secured. Wave successfully defended."), 1u);
}

TEST_F(ZombieAttackManagerTest,
       the_second_shooting_wave_stores_the_unlock_at_once_and_goes_to_the_menu_two_seconds_later) {
  attack.OnWaveSuccess(1);
  // No frame runs between the call and the restart, so whatever survives was written to storage
  // inside OnWaveSuccess and not by later work.
  stage.yard.harness.RestartAfterCrash();  // what was saved survives
  EXPECT_TRUE(engine::Settings::HasKey("Scanning"));
  EXPECT_EQ(stage.yard.harness.engine().settings().GetString("Scanning", ""), "Done");
}

TEST(ZombieAttackShootingWaves,
     the_menu_follows_two_seconds_after_the_second_wave_and_a_repeated_first_press_stores_nothing) {
  AttackStage stage;
  game::SafeZoneManager& zone = *stage.yard.zone;
  // Set to the other destination first, so finding "Menu" at the end proves that the second wave's
  // button changed it.
  game::Loading::Level = "NewGameplay";
  zone.ShowZoneWaveCompletedScreen();
  zone.OnWaveCompletedPressed();
  EXPECT_EQ(stage.yard.pool->currentWave, 1) << "the first wave's button leads to the second";
  // The start is taken anew here, so this runs one second from now and the call below another
  // three.
  stage.StepTo(stage.Now(), 1.0f);
  zone.OnWaveCompletedPressed();  // pressed again before the scene changes: nothing more
  // Longer than the two seconds the menu takes after the second wave, so a wrongly scheduled store
  // or scene change would have happened by now.
  stage.StepTo(stage.Now(), 3.0f);
  EXPECT_FALSE(engine::Settings::HasKey("Scanning"));
  // This stage sets no run controller, so the director reports the error instead of calling the
  // second wave. The pool's wave number has moved on all the same.
  EXPECT_TRUE(stage.yard.harness.Logged(engine::LogLevel::Error,
                                        "ZombieAttackManager has no gameManager; the second wave cannot be called."));

  zone.ShowUnlcokUI();
  stage.StepTo(stage.Now(), game::SafeZoneManager::kUnlockTitleSeconds + 0.05f);
  const float pressed = stage.Now();
  zone.OnUnlockPressed();
  // Read straight after the press with no frame in between: the unlock must not wait for the scene
  // change, or quitting within those two seconds would lose it.
  EXPECT_TRUE(engine::Settings::HasKey("Scanning"));
  stage.StepTo(pressed, 1.95f);
  EXPECT_EQ(stage.yard.harness.engine().scenes().activeSceneName(), "");
  stage.StepTo(pressed, 2.05f);
  EXPECT_EQ(stage.yard.harness.engine().scenes().activeSceneName(), "Loading");
  EXPECT_EQ(game::Loading::Level, "Menu");
}

// Plays the attack through to a real breach instead of calling TakeDamage, so the report is filled
// by the same path as in the game.
TEST(ZombieAttackBreach, game_over_reloads_the_gameplay_scene_through_the_loading_scene_after_two_seconds) {
  AttackStage stage;
  stage.attack->TriggerZombieAttack();
  stage.yard.StepUntil([&] { return stage.attack->awaitingEngage(); }, 2.0f);
  stage.EngageAndWaitForTheWave();
  // The zombies strike until the barrier falls.
  ASSERT_TRUE(stage.yard.StepUntil([&] { return stage.yard.zone->isZoneBreached; }, 60.0f));
  // One frame passes after the breach before the report is read.
  stage.yard.harness.Step();
  ASSERT_EQ(game::AttackReport::Current().attacks.size(), 1u);
  EXPECT_EQ(game::AttackReport::Current().attacks[0].outcome, "breached");
  EXPECT_EQ(game::AttackReport::Current().attacks[0].barrier_lowest_health, 0.0f);

  // Starts from the other destination, so "NewGameplay" at the end must have been set by the
  // game-over button.
  game::Loading::Level = "Menu";
  const float pressed = stage.Now();
  stage.yard.zone->OnGameOverPressed();
  // The loading scene is due two seconds after the press. Checking just before and just after
  // tells a delayed change from an immediate one.
  stage.StepTo(pressed, 1.95f);
  EXPECT_EQ(stage.yard.harness.engine().scenes().activeSceneName(), "");
  stage.StepTo(pressed, 2.05f);
  EXPECT_EQ(stage.yard.harness.engine().scenes().activeSceneName(), "Loading");
  EXPECT_EQ(game::Loading::Level, "NewGameplay");
}

}  // namespace
