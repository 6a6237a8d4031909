/*
 * Plays barrier-defence waves in a simulated yard and checks how they start, shrink, end and pay
 * out. The usual path is to build a DefenceYard, call StartNextWave on its pool, step simulated
 * time until zombies have arrived, shoot them, then step past the death clip and read the pool,
 * the zone's panels, the labels and the log. Time moves only when a test steps it, so limits such
 * as 0.45 s and 0.55 s can bracket an event. SelectedMode is static and outlives a yard, so it has
 * to be put back between tests. The plain TEST cases at the end cover wave sizes, the counter
 * label, the end panels in shooting mode and the XP hand-over.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/frontend/GameModeManager.h"
#include "tests/game/defence/DefenceFixture.h"

using engine::LogLevel;
using testing_support::DefenceYard;
using testing_support::ZombieKind;

namespace {

// Runs its tests once per ZombieKind, so animator and legacy zombies must meet the same
// expectations. The mode is set on both sides of a test: before, so an earlier test's choice
// cannot change which end panel appears, and after, so nothing leaks into tests outside this
// suite.
class ZombieWave : public ::testing::TestWithParam<ZombieKind> {
 protected:
  void SetUp() override { game::GameModeManager::SelectedMode = game::GameplayMode::Scanning; }
  void TearDown() override { game::GameModeManager::SelectedMode = game::GameplayMode::Scanning; }
};

// Supplies the suffix of each generated test name. GoogleTest needs these to be unique within the
// suite and made of letters, digits or underscores, so KindName has to keep to that for a new
// kind.
std::string KindLabel(const ::testing::TestParamInfo<ZombieKind>& info) {
  return testing_support::KindName(info.param);
}

}  // namespace

TEST_P(ZombieWave, a_wave_walks_to_the_barrier_strikes_it_dies_to_bullets_and_completes_once) {
  DefenceYard yard(GetParam());
  ASSERT_EQ(yard.Idle(), 3u);
  for (int i = 0; i < 3; ++i) yard.QueueSpawn(i, i);  // one zombie per target, so none crowds another off it
  yard.pool->StartNextWave();
  EXPECT_TRUE(yard.harness.Logged(LogLevel::Info, "Starting Wave 1 | Normal: 3 | Boss: 0"));
  EXPECT_EQ(yard.Active().size(), 1u) << "the first zombie comes in the frame the wave starts";
  // The label counts the zombies still to be killed in the wave, not those on the field: it reads
  // 3 / 3 while only one has arrived.
  EXPECT_EQ(yard.waveUI->zombieCountText->text(), "Zombies: 3 / 3");

  ASSERT_TRUE(yard.StepUntil([&] { return yard.Active().size() == 3; }, 1.5f));
  ASSERT_TRUE(yard.StepUntil(
      [&] {
        // An empty list would pass this loop at once; the assertion just above, that three zombies
        // are active, is what gives it meaning.
        for (game::ZombieAgent* zombie : yard.Active())
          if (!zombie->isAttacking) return false;
        return true;
      },
      30.0f))
      << "every zombie reaches its barrier target and attacks";
  for (game::ZombieAgent* zombie : yard.Active()) EXPECT_NEAR(zombie->transform().position().z, 0.0f, 0.6f);
  // Attacking and hurting are separate moments: isAttacking is already true here, but health falls
  // only when a clip event fires, hence the further wait.
  ASSERT_TRUE(yard.StepUntil([&] { return yard.zone->currentHealth < yard.zone->maxHealth; }, 3.0f))
      << "the attack clips' events land blows on the barrier";

  for (game::ZombieAgent* zombie : yard.Active()) DefenceYard::Shoot(*zombie, 100.0f);
  // Three deaths at 10 XP each. No frame is stepped between the shots and this check, so the XP
  // has to be added within the hit itself.
  EXPECT_EQ(yard.pool->totalXPGained, 30) << "each death is noticed at once";
  EXPECT_EQ(yard.Active().size(), 3u) << "the bodies stay until their death clips have played";
  // Read now because the end of the wave sets currentHealth back to maxHealth, which would hide
  // the damage.
  const float healthAtDeaths = yard.zone->currentHealth;

  ASSERT_TRUE(yard.StepUntil([&] { return !yard.pool->waveInProgress; }, 3.0f));
  EXPECT_EQ(yard.zone->currentHealth, yard.zone->maxHealth) << "the end screen restores the barrier";
  EXPECT_LE(healthAtDeaths, yard.zone->maxHealth);
  EXPECT_EQ(yard.Idle(), 3u);
  EXPECT_TRUE(yard.Active().empty());
  EXPECT_EQ(yard.waveUI->zombieCountText->text(), "Zombies: 0 / 3");
  EXPECT_TRUE(yard.zone->zoneSecuredUI->activeSelf());
  // Two more seconds give a repeated completion time to show up; a second one would raise the
  // counts below to 2.
  yard.harness.StepSeconds(2.0f);
  EXPECT_EQ(yard.harness.LoggedCount(LogLevel::Info, "Wave 1 Complete!"), 1u);
  EXPECT_EQ(yard.harness.LoggedCount(LogLevel::Info, "Zone secured. Wave successfully defended."), 1u);
}

TEST_P(ZombieWave, the_end_screen_waits_for_the_last_death_clip_and_half_a_second) {
  // The second argument is how many zombies the pool holds, the third how many the wave asks for.
  // With one of each, a single death decides the end of the wave.
  DefenceYard yard(GetParam(), 1, 1);
  yard.pool->StartNextWave();
  game::ZombieAgent* zombie = yard.Active().at(0);
  yard.harness.Step();
  DefenceYard::Shoot(*zombie, 100.0f);
  // Brackets the half second after the clip: at clip + 0.4 s the wave must still run, and 0.2 s
  // later, at clip + 0.6 s, it must be over.
  yard.harness.StepSeconds(testing_support::kDeathClipSeconds + 0.4f);
  EXPECT_TRUE(yard.pool->waveInProgress);
  EXPECT_FALSE(yard.zone->zoneSecuredUI->activeSelf());
  yard.harness.StepSeconds(0.2f);
  EXPECT_FALSE(yard.pool->waveInProgress);
  EXPECT_TRUE(yard.zone->zoneSecuredUI->activeSelf());
}

TEST_P(ZombieWave, a_zombie_is_counted_dead_once_and_returned_once) {
  DefenceYard yard(GetParam(), 2, 2);
  yard.pool->StartNextWave();
  game::ZombieAgent* first = yard.Active().at(0);
  DefenceYard::Shoot(*first, 100.0f);
  DefenceYard::Shoot(*first, 100.0f);  // a lethal hit on the dead is ignored
  // One death's worth of XP; counting the second shot as well would give 20.
  EXPECT_EQ(yard.pool->totalXPGained, 10);
  yard.harness.StepSeconds(testing_support::kDeathClipSeconds + 0.6f);
  ASSERT_EQ(yard.pool->zombiesKilledInWave, 1);
  // A second hand-back of the same body must not count towards the wave.
  if (auto* animator = dynamic_cast<game::ZombieController*>(first)) yard.pool->ReturnZombieToPool(animator);
  // The pool has a separate overload for each controller type, so the body is cast to find the one
  // that fits the kind under test.
  if (auto* legacy = dynamic_cast<game::ZombieControllerLegacyAnim*>(first)) yard.pool->ReturnZombieToPool(legacy);
  EXPECT_EQ(yard.pool->zombiesKilledInWave, 1);
  // The wave has two zombies and one is dead. Had the second hand-back counted, the tally would be
  // 2 of 2 and the wave would have ended here.
  EXPECT_TRUE(yard.pool->waveInProgress);
  EXPECT_TRUE(yard.harness.Logged(LogLevel::Warning,
                                  "A zombie that is not out of the pool was handed back; it is not counted."));
  EXPECT_EQ(yard.Idle(), 1u) << "the body went back once";
  EXPECT_TRUE(yard.pool->Account().Balanced());
}

TEST_P(ZombieWave, zombies_that_cannot_spawn_are_taken_off_the_wave_so_it_still_ends) {
  // Three zombies are asked for, but the pool holds two.
  DefenceYard yard(GetParam(), 2, 3);
  // Raises the figure without adding a body, so the wave can ask for a third zombie that the pool
  // cannot supply.
  yard.pool->poolSize = 3;
  yard.pool->StartNextWave();
  // Long enough for the third spawn to be tried and to fail.
  yard.harness.StepSeconds(1.2f);
  EXPECT_TRUE(yard.harness.Logged(LogLevel::Warning, GetParam() == ZombieKind::Animator
                                                         ? "No animator zombies available in pool!"
                                                         : "No legacy zombies available in pool!"));
  // The failed spawn lowers the wave from 3 to 2. Without that, two kills could never complete it
  // and the wait below would time out.
  EXPECT_EQ(yard.pool->currentWaveZombies, 2);
  EXPECT_EQ(yard.waveUI->zombieCountText->text(), "Zombies: 2 / 2");
  for (game::ZombieAgent* zombie : yard.Active()) DefenceYard::Shoot(*zombie, 100.0f);
  ASSERT_TRUE(yard.StepUntil([&] { return !yard.pool->waveInProgress; }, 3.0f));
  EXPECT_TRUE(yard.zone->zoneSecuredUI->activeSelf());
}

TEST_P(ZombieWave, a_boss_without_a_controller_is_removed_with_a_warning_and_the_wave_still_ends) {
  DefenceYard yard(GetParam(), 2, 2);
  // The false leaves the controller off the template, so its clone cannot take part in the wave.
  testing_support::ZombieTemplate hollowBoss(GetParam(), "HollowBoss", false);
  yard.pool->useBossZombies = true;
  yard.pool->bossZombiePrefab = &hollowBoss.prefab();
  yard.pool->StartNextWave();
  EXPECT_EQ(yard.pool->currentWaveZombies, 2) << "one normal zombie and the boss";
  yard.harness.StepSeconds(0.6f);
  EXPECT_TRUE(yard.harness.Logged(
      LogLevel::Warning, "The boss template HollowBoss has no zombie controller of this scene's kind; it is removed."));
  // The boss had been counted as one of the two, so removing it leaves a wave of one, which the
  // single kill below completes.
  EXPECT_EQ(yard.pool->currentWaveZombies, 1);
  // The clone is looked up a frame later, so the check does not depend on removal being immediate.
  yard.harness.Step();
  EXPECT_EQ(yard.harness.world().Find("HollowBoss(Clone)"), nullptr);
  DefenceYard::Shoot(*yard.Active().at(0), 100.0f);
  ASSERT_TRUE(yard.StepUntil([&] { return !yard.pool->waveInProgress; }, 3.0f));
}

TEST_P(ZombieWave, a_boss_comes_after_the_normal_zombies_and_is_destroyed_not_pooled) {
  DefenceYard yard(GetParam(), 2, 2);
  testing_support::ZombieTemplate boss(GetParam(), "Boss");
  yard.pool->useBossZombies = true;
  yard.pool->bossZombiePrefab = &boss.prefab();
  yard.pool->StartNextWave();
  EXPECT_TRUE(yard.harness.Logged(LogLevel::Info, "Starting Wave 1 | Normal: 1 | Boss: 1"));
  // The boss is due half a second after the normal zombie: absent at 0.45 s, present at 0.55 s.
  yard.harness.StepSeconds(0.45f);
  EXPECT_EQ(yard.Active().size(), 1u);
  yard.harness.StepSeconds(0.1f);
  ASSERT_EQ(yard.Active().size(), 2u);
  EXPECT_TRUE(yard.harness.Logged(LogLevel::Info, "Boss zombie spawned!"));
  // The pool's account leaves the boss out: one pooled zombie out, one idle.
  game::PoolAccount account = yard.pool->Account();
  EXPECT_EQ(account.made, 2);
  EXPECT_EQ(account.out, 1);
  EXPECT_EQ(account.idle, 1);
  EXPECT_TRUE(account.Balanced());
  for (game::ZombieAgent* zombie : yard.Active()) DefenceYard::Shoot(*zombie, 100.0f);
  ASSERT_TRUE(yard.StepUntil([&] { return !yard.pool->waveInProgress; }, 3.0f));
  yard.harness.Step();
  EXPECT_EQ(yard.harness.world().Find("Boss(Clone)"), nullptr);
  // Both pooled bodies are idle, including the one never used; a boss wrongly pooled would make
  // this 3.
  EXPECT_EQ(yard.Idle(), 2u);
  account = yard.pool->Account();
  EXPECT_EQ(account.idle, 2);
  EXPECT_EQ(account.out, 0);
  EXPECT_TRUE(account.Balanced());
}

TEST_P(ZombieWave, after_a_breach_no_wave_completes_and_the_living_walk_into_the_zone) {
  DefenceYard yard(GetParam(), 2, 2);
  yard.pool->StartNextWave();
  yard.harness.StepSeconds(0.6f);
  // Breaches the zone directly instead of waiting for blows, with both zombies already on the
  // field.
  yard.zone->TakeDamage(100.0f);
  ASSERT_TRUE(yard.zone->isZoneBreached);
  EXPECT_TRUE(yard.zone->gameOverUI->activeSelf());
  for (game::ZombieAgent* zombie : yard.Active()) EXPECT_TRUE(zombie->isPassiveIdleAtTarget);
  ASSERT_TRUE(yard.StepUntil(
      [&] { return glm::distance(yard.Active().at(0)->transform().position(), yard.breachPoint->position()) < 0.8f; },
      30.0f));
  EXPECT_FALSE(yard.Active().at(0)->isAttacking) << "a zombie at its new target stands, it does not attack";
  for (game::ZombieAgent* zombie : yard.Active()) DefenceYard::Shoot(*zombie, 100.0f);
  // Other tests allow a wave the same 3 s to complete, so the missing panel and log line mean the
  // breach held completion back, although both kills were counted.
  yard.harness.StepSeconds(3.0f);
  EXPECT_EQ(yard.pool->zombiesKilledInWave, 2);
  EXPECT_FALSE(yard.zone->zoneSecuredUI->activeSelf());
  EXPECT_FALSE(yard.harness.Logged(LogLevel::Info, "Wave 1 Complete!"));
  EXPECT_TRUE(yard.zone->isZoneBreached);
}

TEST_P(ZombieWave, a_wave_with_nowhere_to_spawn_or_nothing_to_reach_is_refused) {
  DefenceYard yard(GetParam());
  yard.pool->spawnPoints.clear();
  yard.pool->StartNextWave();
  EXPECT_TRUE(yard.harness.Logged(LogLevel::Error,
                                  "The zombie wave has no spawn points (or an empty one); it does not start."));
  EXPECT_FALSE(yard.pool->waveInProgress);
  // Spawn points are put back so that the second start gets past that check and is refused for its
  // missing targets alone.
  yard.pool->spawnPoints = yard.spawnPoints;
  yard.pool->zombieTargets.clear();
  yard.pool->StartNextWave();
  EXPECT_TRUE(yard.harness.Logged(LogLevel::Error,
                                  "The zombie wave has no barrier targets (or an empty one); it does not start."));
  EXPECT_FALSE(yard.pool->waveInProgress);
}

TEST_P(ZombieWave, zombies_without_attack_or_death_names_are_refused_and_the_wave_shrinks) {
  DefenceYard yard(GetParam(), 2, 2);
  // The names must go before the wave starts, because the first zombie spawns in that same frame.
  // Both pools are emptied of death names so the test serves either kind; attack names stay as
  // they were, since lacking one of the two lists is enough for refusal.
  for (game::ZombieAgent* zombie :
       std::vector<game::ZombieAgent*>(yard.pool->animatorZombiePool.begin(), yard.pool->animatorZombiePool.end()))
    zombie->deathAnimNames.clear();
  for (game::ZombieAgent* zombie :
       std::vector<game::ZombieAgent*>(yard.pool->legacyZombiePool.begin(), yard.pool->legacyZombiePool.end()))
    zombie->deathAnimNames.clear();
  yard.pool->StartNextWave();
  yard.harness.StepSeconds(0.6f);
  EXPECT_TRUE(yard.harness.Logged(LogLevel::Error,
                                  "TestZombie(Clone) has no attack or death animation names; it is not spawned."));
  EXPECT_TRUE(yard.Active().empty());
  // Each refusal takes one off the wave, 2 to 1 to 0, and reaching zero has to end it, as no death
  // will ever come to do so.
  EXPECT_FALSE(yard.pool->waveInProgress) << "a wave none of whose zombies could come is over";
}

TEST_P(ZombieWave, a_second_start_during_a_wave_only_warns) {
  DefenceYard yard(GetParam());
  yard.pool->StartNextWave();
  yard.pool->StartNextWave();
  EXPECT_TRUE(yard.harness.Logged(LogLevel::Warning, "Wave already in progress."));
  // A count of one shows that the second call did not announce the wave again.
  EXPECT_EQ(yard.harness.LoggedCount(LogLevel::Info, "Starting Wave 1 | Normal: 3 | Boss: 0"), 1u);
}

// Without this the TEST_P cases above would not run at all. A new ZombieKind has to be added to
// the list to be covered.
INSTANTIATE_TEST_SUITE_P(BothAnimationKinds, ZombieWave, ::testing::Values(ZombieKind::Animator, ZombieKind::Legacy),
                         KindLabel);

TEST(ZombieWaveSize, grows_by_the_increment_and_stops_at_the_pool_size) {
  game::ZombiePoolManager pool;
  // Base 11, then 5 more per wave: wave 4 gives 11 + 3 * 5 = 26, and wave 5 would give 31 but is
  // held at 30. These are the pool's default settings, so changing them changes this table.
  const int expected[] = {11, 11, 16, 21, 26, 30, 30};  // waves 0 (read as the base) to 6
  for (int wave = 0; wave <= 6; ++wave) EXPECT_EQ(pool.NormalZombiesInWave(wave), expected[wave]) << wave;
}

TEST(ZombieWaveUIDisplay, shows_the_wave_in_bold_and_counts_down_not_below_zero) {
  testing_support::Harness harness;
  engine::GameObject& object = harness.world().CreateObject("WaveUI");
  auto& ui = object.AddComponent<game::ZombieWaveUI>();
  ui.waveText = &harness.world().CreateObject("Wave").AddComponent<engine::ui::Text>();
  ui.zombieCountText = &harness.world().CreateObject("Count").AddComponent<engine::ui::Text>();
  ui.SetWave(4, 2);
  EXPECT_EQ(ui.waveText->text(), "<b>Wave 4</b>");
  ui.OnZombieDied();
  ui.OnZombieDied();
  // One death more than the wave of 2 holds: the count goes 2, 1, 0 and then stays at 0.
  ui.OnZombieDied();
  EXPECT_EQ(ui.zombieCountText->text(), "Zombies: 0 / 2");
}

TEST(ZombieWaveEnd, the_shooting_mode_unlocks_after_the_second_wave_until_the_key_exists) {
  struct Case {
    int stage;
    bool keyStored;
    std::string_view screen;  // the panel expected, or empty for none
  };
  // Stage is the value currentWave has before the start, so stage 1 is the second wave. There the
  // stored key alone decides between the unlock panel and the usual one; at stage 2 neither
  // appears.
  const Case cases[] = {{0, false, "WaveCompleted"}, {1, false, "Unlock"}, {1, true, "WaveCompleted"}, {2, false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << " key " << c.keyStored);
    game::GameModeManager::SelectedMode = game::GameplayMode::Shooting;
    DefenceYard yard(ZombieKind::Animator, 1, 1);
    if (c.keyStored) engine::Settings::SetString("Scanning", "Done");
    yard.pool->currentWave = c.stage;
    yard.pool->StartNextWave();
    DefenceYard::Shoot(*yard.Active().at(0), 100.0f);
    // The end comes at clip + 0.5 s and the unlock panel half a second later, at clip + 1.0 s.
    // This stop at clip + 0.6 s therefore sees only the title, and the further 0.55 s below goes
    // past the panel's arrival.
    yard.harness.StepSeconds(testing_support::kDeathClipSeconds + 0.6f);
    EXPECT_FALSE(yard.zone->zoneSecuredUI->activeSelf());
    if (c.screen == "Unlock") {
      EXPECT_TRUE(yard.zone->UnlockTitleUI->activeSelf());
      EXPECT_FALSE(yard.zone->UnlockUI->activeSelf()) << "the title shows half a second before the panel";
      yard.harness.StepSeconds(0.55f);
    }
    EXPECT_EQ(yard.zone->UnlockUI->activeSelf(), c.screen == "Unlock");
    EXPECT_EQ(yard.zone->waveCompletedUI->activeSelf(), c.screen == "WaveCompleted");
    // A plain TEST has no fixture to restore the mode, so it is done by hand at the end of each
    // case.
    game::GameModeManager::SelectedMode = game::GameplayMode::Scanning;
  }
}

TEST(ZombieWaveRank, hands_the_gathered_xp_over_and_starts_again_from_zero) {
  DefenceYard yard(ZombieKind::Animator, 2, 2);
  yard.pool->StartNextWave();
  // Lets the second zombie arrive, so that two deaths bring 20 XP.
  yard.harness.StepSeconds(0.6f);
  for (game::ZombieAgent* zombie : yard.Active()) DefenceYard::Shoot(*zombie, 100.0f);
  EXPECT_EQ(yard.pool->totalXPGained, 20);
  yard.pool->ShowRank();  // without a rank screen the XP is still handed over
  EXPECT_EQ(yard.pool->totalXPGained, 0);
}
