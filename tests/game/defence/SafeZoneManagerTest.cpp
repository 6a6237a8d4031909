/*
 * Checks how the safe zone turns blows into lost health, a breach and end screens, and how the
 * scene cleanup takes props away over several frames. The zone tests call the zone's methods
 * directly on a fresh yard, with no zombie involved, and read the result from its fields, its
 * panels, the log and the recording attack manager. The cleanup tests need no yard and use a bare
 * harness with a short list of props. Since both screens and props can change after a delay, the
 * tests step time before they conclude that something did or did not happen.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/defence/SceneCleanupManager.h"
#include "tests/game/defence/DefenceFixture.h"

using engine::LogLevel;
using testing_support::DefenceYard;
using testing_support::ZombieKind;

// Health starts at 100, so nine blows of 10 leave 10 and a bar of 0.1, and the tenth brings it to
// 0. The eleventh must neither push health below 0 nor log the breach again.
TEST(SafeZoneManager, the_tenth_blow_of_ten_breaches_and_the_eleventh_does_nothing) {
  DefenceYard yard(ZombieKind::Animator);
  for (int blow = 1; blow <= 9; ++blow) yard.zone->TakeDamage(10.0f);
  EXPECT_FALSE(yard.zone->isZoneBreached);
  EXPECT_NEAR(yard.zone->healthBarFill->fillAmount(), 0.1f, 1e-5f);
  // Switched on by hand, so finding the sections hidden afterwards proves that the breach hid
  // them.
  for (engine::GameObject* part : yard.zone->barrierObjects) part->SetActive(true);
  yard.zone->TakeDamage(10.0f);
  EXPECT_TRUE(yard.zone->isZoneBreached);
  EXPECT_EQ(yard.harness.LoggedCount(LogLevel::Info, "Barrier breached! Safe zone compromised."), 1u);
  EXPECT_TRUE(yard.zone->gameOverUI->activeSelf());
  EXPECT_FALSE(yard.zone->shootingUI->activeSelf());
  for (engine::GameObject* part : yard.zone->barrierObjects) EXPECT_FALSE(part->activeSelf());
  yard.zone->TakeDamage(10.0f);
  EXPECT_EQ(yard.zone->currentHealth, 0.0f);
  EXPECT_EQ(yard.harness.LoggedCount(LogLevel::Info, "Barrier breached! Safe zone compromised."), 1u);
}

TEST(SafeZoneManager, a_blow_bigger_than_the_health_left_empties_the_bar_and_breaches) {
  DefenceYard yard(ZombieKind::Animator);
  // With 10 left, a blow of 25 would give -15; health has to stop at 0 and still count as a
  // breach.
  yard.zone->currentHealth = 10.0f;
  yard.zone->TakeDamage(25.0f);
  EXPECT_EQ(yard.zone->currentHealth, 0.0f);
  EXPECT_EQ(yard.zone->healthBarFill->fillAmount(), 0.0f);
  EXPECT_TRUE(yard.zone->isZoneBreached);
}

TEST(SafeZoneManager, a_won_screen_restores_full_health_and_leaves_the_barrier_hidden) {
  DefenceYard yard(ZombieKind::Animator);
  for (engine::GameObject* part : yard.zone->barrierObjects) part->SetActive(true);
  // Brings health down to 70, so the full bar checked below can only come from the reset.
  yard.zone->TakeDamage(30.0f);
  yard.zone->ShowZoneSecuredScreen();
  EXPECT_EQ(yard.zone->currentHealth, 100.0f);
  EXPECT_EQ(yard.zone->healthBarFill->fillAmount(), 1.0f);
  EXPECT_TRUE(yard.zone->zoneSecuredUI->activeSelf());
  for (engine::GameObject* part : yard.zone->barrierObjects) EXPECT_FALSE(part->activeSelf());
  EXPECT_TRUE(yard.harness.Logged(LogLevel::Info, "Safe zone reset. Barriers restored, health full."));
}

TEST(SafeZoneManager, no_won_screen_opens_after_a_breach) {
  DefenceYard yard(ZombieKind::Animator);
  yard.zone->TakeDamage(100.0f);
  yard.zone->ShowZoneSecuredScreen();
  yard.zone->ShowZoneWaveCompletedScreen();
  yard.zone->ShowUnlcokUI();
  // The unlock panel opens after a delay, so the check waits long enough to catch a late opening
  // as well as an immediate one.
  yard.harness.StepSeconds(1.0f);
  EXPECT_FALSE(yard.zone->zoneSecuredUI->activeSelf());
  EXPECT_FALSE(yard.zone->waveCompletedUI->activeSelf());
  EXPECT_FALSE(yard.zone->UnlockUI->activeSelf());
  EXPECT_TRUE(yard.zone->isZoneBreached);
}

// The won screen has to come first, because a breached zone opens no won screen. Its reset leaves
// health at 100, so the single blow of 100 that follows is enough to breach.
TEST(SafeZoneManager, each_end_screen_button_hides_its_panel_and_acts_once) {
  DefenceYard yard(ZombieKind::Animator);
  yard.zone->ShowZoneSecuredScreen();
  yard.zone->OnZoneSecuredPressed();
  yard.zone->OnZoneSecuredPressed();
  EXPECT_EQ(yard.attack->successes, 1);
  EXPECT_FALSE(yard.zone->zoneSecuredUI->activeSelf());

  yard.zone->TakeDamage(100.0f);
  yard.zone->OnGameOverPressed();
  yard.zone->OnGameOverPressed();
  EXPECT_EQ(yard.attack->gameOvers, 1);
  EXPECT_FALSE(yard.zone->gameOverUI->activeSelf());
  yard.zone->OnZoneSecuredPressed();  // a button whose screen is not open does nothing
  EXPECT_EQ(yard.attack->successes, 1);
}

TEST(SafeZoneManager, the_wave_button_reports_the_stage_seen_when_its_screen_opened) {
  DefenceYard yard(ZombieKind::Animator);
  yard.pool->currentWave = 0;
  // The zone takes the stage, 0, at this moment. The press reports that 0 although currentWave is
  // 1 by then, and the repeated press adds no second entry.
  yard.zone->ShowZoneWaveCompletedScreen();
  yard.pool->currentWave = 1;  // the first press moved the run on to the second wave
  yard.zone->OnWaveCompletedPressed();
  yard.zone->OnWaveCompletedPressed();
  ASSERT_EQ(yard.attack->waveSuccessStages.size(), 1u);
  EXPECT_EQ(yard.attack->waveSuccessStages[0], 0);
  EXPECT_FALSE(yard.zone->waveCompletedUI->activeSelf());

  yard.zone->ShowUnlcokUI();
  yard.zone->OnUnlockPressed();  // the panel has not opened yet
  // Long enough for the title to give way to the panel. The earlier press must leave no entry,
  // which is why the list is expected to grow only to two.
  yard.harness.StepSeconds(0.55f);
  ASSERT_TRUE(yard.zone->UnlockUI->activeSelf());
  yard.zone->OnUnlockPressed();
  yard.zone->OnUnlockPressed();
  ASSERT_EQ(yard.attack->waveSuccessStages.size(), 2u);
  EXPECT_EQ(yard.attack->waveSuccessStages[1], 1);
  EXPECT_FALSE(yard.zone->UnlockUI->activeSelf());
}

// The panel closes even when there is nobody to report to, so the player is not left behind an
// open screen.
TEST(SafeZoneManager, a_button_without_an_attack_manager_warns_and_the_game_goes_on) {
  DefenceYard yard(ZombieKind::Animator);
  yard.zone->attackManager = nullptr;
  yard.zone->ShowZoneSecuredScreen();
  yard.zone->OnZoneSecuredPressed();
  EXPECT_TRUE(yard.harness.Logged(LogLevel::Warning, "The end screen's button has no attack manager to report to."));
  EXPECT_FALSE(yard.zone->zoneSecuredUI->activeSelf());
}

namespace {

// A cleanup manager with three visible props and one empty entry among them.
struct Props {
  explicit Props(float delay, bool dontDelete) {
    engine::GameObject& owner = harness.world().CreateObject("Cleanup");
    cleanup = &owner.AddComponent<game::SceneCleanupManager>();
    cleanup->delayBetweenDestruction = delay;
    cleanup->DontDelete = dontDelete;
    for (int i = 0; i < 3; ++i) cleanup->extraCutsceneProps.push_back(&harness.world().CreateObject("Prop"));
    // The list becomes prop, empty, prop, prop. The gap sits between real entries, so the cleanup
    // has to step over it in the middle of its run.
    cleanup->extraCutsceneProps.insert(cleanup->extraCutsceneProps.begin() + 1, engine::Ref<engine::GameObject>{});
  }
  // Tests the reference before using it, so empty entries and destroyed props both count as not
  // shown.
  int Shown() const {
    int shown = 0;
    for (const auto& prop : cleanup->extraCutsceneProps)
      if (prop && prop->activeSelf()) ++shown;
    return shown;
  }
  testing_support::Harness harness;
  game::SceneCleanupManager* cleanup = nullptr;
};

}  // namespace

TEST(SceneCleanupManager, takes_one_prop_a_frame_without_a_delay_skipping_missing_ones) {
  Props p(0.0f, false);
  // The first prop goes during the call itself, which leaves two before any frame has passed. The
  // next frame steps over the gap and takes another in the same turn.
  p.cleanup->CleanupCutsceneProps();
  EXPECT_EQ(p.Shown(), 2);
  p.harness.Step();
  EXPECT_EQ(p.Shown(), 1) << "the empty entry costs no frame";
  p.harness.Step();
  EXPECT_EQ(p.Shown(), 0);
  p.harness.Step();
  int left = 0;
  for (const auto& prop : p.cleanup->extraCutsceneProps) left += prop ? 1 : 0;
  EXPECT_EQ(left, 0) << "without DontDelete the props are destroyed";
}

// Props go at 0 s, 0.2 s and 0.4 s: two are left at 0.15 s, one at 0.25 s and none by 0.75 s.
TEST(SceneCleanupManager, takes_one_prop_per_delay_and_brings_them_back_when_only_switched_off) {
  Props p(0.2f, true);
  p.cleanup->CleanupCutsceneProps();
  EXPECT_EQ(p.Shown(), 2);
  p.harness.StepSeconds(0.15f);
  EXPECT_EQ(p.Shown(), 2);
  p.harness.StepSeconds(0.1f);
  EXPECT_EQ(p.Shown(), 1);
  p.harness.StepSeconds(0.5f);
  EXPECT_EQ(p.Shown(), 0);
  p.cleanup->CleanupCutsceneProps();  // already clean
  // Restoring also clears hasCleanedUp, and that is what allows the cleanup below to run a second
  // time.
  p.cleanup->RestoreCutsceneProps();
  EXPECT_EQ(p.Shown(), 3);
  EXPECT_FALSE(p.cleanup->hasCleanedUp);
  p.cleanup->CleanupCutsceneProps();
  p.harness.StepSeconds(1.0f);
  EXPECT_EQ(p.Shown(), 0) << "a second cleanup runs again";
}
