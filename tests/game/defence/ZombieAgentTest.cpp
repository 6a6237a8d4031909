/*
 * Follows a single zombie through walking, attacking, flinching and dying, and checks that both
 * animation kinds keep the same rules. OneZombie starts a wave of one and holds the zombie it put
 * out; tests then shoot it, step time and compare its state, the barrier's health and the pool's
 * experience total. The parameterised suite runs each of its tests once per kind, with the
 * expected value chosen by kind where flinch length or log text differ. The plain tests at the end
 * cover damage rounding and what only the Animator kind has.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/frontend/GameModeManager.h"
#include "tests/game/defence/DefenceFixture.h"

using engine::LogLevel;
using testing_support::DefenceYard;
using testing_support::ZombieKind;

namespace {

// One zombie out of the pool, walking to its barrier target.
struct OneZombie {
  // With a pool and a wave of one, Active() has a single entry. `at` throws if the wave put nobody
  // out, so a failed spawn stops the test here instead of passing on a bad pointer.
  explicit OneZombie(ZombieKind kind) : yard(kind, 1, 1) {
    yard.pool->StartNextWave();
    zombie = yard.Active().at(0);
  }
  // The limit leaves time for the walk from the spawn line. Callers assert the result, since the
  // checks that follow mean nothing without a running attack.
  bool WaitForAttack() {
    return yard.StepUntil([&] { return zombie->isAttacking; }, 30.0f);
  }
  DefenceYard yard;
  game::ZombieAgent* zombie = nullptr;
};

class ZombieAgents : public ::testing::TestWithParam<ZombieKind> {};

// Labels each run by its kind. The test library requires such names to be unique and made of
// letters, digits or underscores.
std::string KindLabel(const ::testing::TestParamInfo<ZombieKind>& info) {
  return testing_support::KindName(info.param);
}

}  // namespace

// Health goes 100, 60, 20, and the third hit takes more than is left. The shots are 0.2 s apart,
// so the second and third land while the first flinch is still running.
TEST_P(ZombieAgents, hits_of_40_40_and_40_within_two_seconds_flinch_once_then_kill) {
  OneZombie s(GetParam());
  s.yard.harness.Step();
  DefenceYard::Shoot(*s.zombie, 40.0f);
  EXPECT_EQ(s.zombie->currentHealth, 60);
  EXPECT_TRUE(s.zombie->isHitReacting);
  // Kept so that it can be compared after the second hit: a restarted flinch would have a
  // different handle, though isHitReacting would look the same.
  const engine::SequenceHandle reaction = s.zombie->hitReactionCoroutine;
  s.yard.harness.StepSeconds(0.2f);
  DefenceYard::Shoot(*s.zombie, 40.0f);
  EXPECT_EQ(s.zombie->currentHealth, 20);
  EXPECT_TRUE(s.zombie->isHitReacting);
  EXPECT_TRUE(s.zombie->hitReactionCoroutine == reaction) << "a hit during the flinch does not restart it";
  s.yard.harness.StepSeconds(0.2f);
  DefenceYard::Shoot(*s.zombie, 40.0f);
  EXPECT_TRUE(s.zombie->IsDead());
  EXPECT_FALSE(s.zombie->isHitReacting);
  EXPECT_FALSE(s.zombie->hitReactionCoroutine.IsRunning()) << "death stops the flinch";
  EXPECT_FALSE(s.zombie->agent->enabled());
  EXPECT_FALSE(s.zombie->zombieCollider->enabled());
  EXPECT_EQ(s.yard.pool->totalXPGained, 10);
}

TEST_P(ZombieAgents, a_lethal_hit_on_a_dead_zombie_is_ignored_and_it_returns_after_its_death_clip) {
  OneZombie s(GetParam());
  DefenceYard::Shoot(*s.zombie, 150.0f);
  const int healthAtDeath = s.zombie->currentHealth;
  DefenceYard::Shoot(*s.zombie, 150.0f);
  EXPECT_EQ(s.zombie->currentHealth, healthAtDeath);
  EXPECT_EQ(s.yard.pool->totalXPGained, 10);
  // The Animator kind logs the death's index, the legacy kind the name of its clip.
  const char* deathLine =
      GetParam() == ZombieKind::Animator ? "Zombie died with type: 0" : "Zombie died with type: Death_0";
  EXPECT_EQ(s.yard.harness.LoggedCount(LogLevel::Info, deathLine), 1u);
  // The body goes at 1.5 + 0.5 = 2.0 s, so it is checked at 1.9 s and again at 2.1 s.
  s.yard.harness.StepSeconds(testing_support::kDeathClipSeconds + 0.4f);
  EXPECT_TRUE(s.zombie->gameObject().activeSelf()) << "the body lies for its clip and half a second";
  s.yard.harness.StepSeconds(0.2f);
  EXPECT_FALSE(s.zombie->gameObject().activeSelf());
  EXPECT_EQ(s.yard.Idle(), 1u);
}

TEST_P(ZombieAgents, a_hit_during_the_attack_stops_it_and_the_zombie_strikes_again_after_the_flinch) {
  OneZombie s(GetParam());
  ASSERT_TRUE(s.WaitForAttack());
  DefenceYard::Shoot(*s.zombie, 10.0f);
  EXPECT_FALSE(s.zombie->isAttacking);
  EXPECT_FALSE(s.zombie->attackCoroutine.IsRunning());
  const float flinch =
      GetParam() == ZombieKind::Animator ? game::ZombieAgent::kHitReactionSeconds : testing_support::kHitClipSeconds;
  // Checks 0.1 s before and 0.1 s after the flinch should end. The second check also leaves time
  // for the new attack to begin.
  s.yard.harness.StepSeconds(flinch - 0.1f);
  EXPECT_TRUE(s.zombie->isHitReacting);
  s.yard.harness.StepSeconds(0.2f);
  EXPECT_FALSE(s.zombie->isHitReacting);
  EXPECT_TRUE(s.zombie->isAttacking) << "still at its target, it attacks again";
}

TEST_P(ZombieAgents, a_flinch_away_from_the_target_walks_on) {
  OneZombie s(GetParam());
  // After 0.3 s the zombie is still far from the barrier, so the end of its flinch must lead back
  // to walking and not to an attack.
  s.yard.harness.StepSeconds(0.3f);
  DefenceYard::Shoot(*s.zombie, 10.0f);
  s.yard.harness.StepSeconds(2.1f);
  EXPECT_FALSE(s.zombie->isHitReacting);
  EXPECT_FALSE(s.zombie->isAttacking);
  EXPECT_FALSE(s.zombie->agent->isStopped);
  EXPECT_TRUE(s.WaitForAttack());
}

TEST_P(ZombieAgents, ten_blows_breach_the_barrier_and_a_fallen_zombie_deals_none) {
  OneZombie s(GetParam());
  // Called directly, without waiting for the clip's event. Nine blows of 10 leave 10, so one more
  // counted blow would breach, and the unchanged 10 at the end shows that the dead zombie's blow
  // was dropped.
  for (int blow = 1; blow <= 9; ++blow) s.zombie->DoDamage();
  EXPECT_FLOAT_EQ(s.yard.zone->currentHealth, 10.0f);
  EXPECT_FALSE(s.yard.zone->isZoneBreached);
  DefenceYard::Shoot(*s.zombie, 100.0f);
  s.zombie->DoDamage();  // a blow whose event fires after the fall
  EXPECT_FLOAT_EQ(s.yard.zone->currentHealth, 10.0f);
}

TEST_P(ZombieAgents, an_attack_clip_event_lands_one_blow_per_attack) {
  OneZombie s(GetParam());
  ASSERT_TRUE(s.WaitForAttack());
  const float before = s.yard.zone->currentHealth;
  // Three clip lengths and a little more. The bounds are loose because the gap between attacks may
  // shift a blow in or out of the window; an event that landed twice per attack would go above
  // four.
  s.yard.harness.StepSeconds(testing_support::kAttackClipSeconds * 3.0f + 0.2f);
  const float blows = (before - s.yard.zone->currentHealth) / s.zombie->attackDamage;
  EXPECT_GE(blows, 2.0f);
  EXPECT_LE(blows, 4.0f);
}

TEST_P(ZombieAgents, runners_run_every_spawn_without_the_runner_choice_and_half_do_with_it) {
  OneZombie s(GetParam());
  s.zombie->enableRunner = false;
  // Initialize is called again on the same zombie, as if for a new spawn, so the speed and the
  // runner flag have to be set afresh each time.
  s.zombie->Initialize(s.yard.targets[0], s.yard.pool);
  EXPECT_TRUE(s.zombie->isRunner);
  EXPECT_FLOAT_EQ(s.zombie->agent->speed, s.zombie->runSpeed);
  s.zombie->enableRunner = true;
  // 0.4 gives a walker and 0.6 below gives a runner, so the two draws lie on either side of the
  // even split.
  s.yard.harness.QueueRandom({0.4});
  s.zombie->Initialize(s.yard.targets[0], s.yard.pool);
  EXPECT_FALSE(s.zombie->isRunner);
  EXPECT_FLOAT_EQ(s.zombie->agent->speed, s.zombie->walkSpeed);
  s.yard.harness.QueueRandom({0.6});
  s.zombie->Initialize(s.yard.targets[0], s.yard.pool);
  EXPECT_TRUE(s.zombie->isRunner);
}

TEST_P(ZombieAgents, a_bullet_hit_costs_health_once_however_many_receivers_lie_on_its_path) {
  OneZombie s(GetParam());
  // A second receiver on the hit object, for the same controller.
  engine::GameObject& hit = s.zombie->transform().Find("Body")->gameObject();
  // The message climbs from "Body" past this receiver and then the zombie's own, both pointing at
  // one controller. Counted twice, the hit would leave 74 instead of 87.
  auto& extra = hit.AddComponent<game::ZombieDamageReceiver>();
  const auto* top = s.zombie->gameObject().GetComponent<game::ZombieDamageReceiver>();
  extra.usLegacyAnim = top->usLegacyAnim;
  extra.zombieController = top->zombieController;
  extra.zombieLegacyController = top->zombieLegacyController;
  DefenceYard::Shoot(*s.zombie, 12.5f);
  EXPECT_EQ(s.zombie->currentHealth, 87) << "12.5 rounds to 13, taken once";
}

INSTANTIATE_TEST_SUITE_P(BothAnimationKinds, ZombieAgents, ::testing::Values(ZombieKind::Animator, ZombieKind::Legacy),
                         KindLabel);

TEST(ZombieDamageRounding, rounds_the_bullet_damage_to_the_nearest_point_halves_away_from_zero) {
  // The cases sit around the rounding edge: 12.5 goes up to 13 and 12.49 down to 12. A hit of 0.4
  // becomes 0 points and costs no health.
  const std::pair<float, int> cases[] = {{40.0f, 40}, {12.5f, 13}, {12.49f, 12}, {0.4f, 0}, {99.6f, 100}};
  for (const auto& [damage, points] : cases) EXPECT_EQ(game::ZombieDamageReceiver::HealthPointsOf(damage), points);
}

TEST(ZombieAgentAnimator, drives_the_named_parameters_and_the_death_state) {
  OneZombie s(ZombieKind::Animator);
  auto* animator = s.zombie->gameObject().GetComponent<engine::Animator>();
  // The two flags must differ, which means exactly one is set while walking, whichever gait the
  // spawn drew.
  EXPECT_NE(animator->GetBool("IsRunning"), animator->GetBool("IsWalking"));
  ASSERT_TRUE(s.WaitForAttack());
  EXPECT_FALSE(animator->GetBool("IsRunning"));
  EXPECT_FALSE(animator->GetBool("IsWalking"));
  EXPECT_TRUE(s.yard.harness.Logged(LogLevel::Info, "Zombie attacking with animation index: 0"));
  DefenceYard::Shoot(*s.zombie, 100.0f);
  // The animator gets a frame to enter the new state before the state is read.
  s.yard.harness.Step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Death"));
  EXPECT_TRUE(s.yard.harness.Logged(LogLevel::Info, "Zombie died with type: 0"));
}

TEST(ZombieAgentAnimator, the_hit_clip_end_ends_the_flinch_early) {
  OneZombie s(ZombieKind::Animator);
  s.yard.harness.Step();
  DefenceYard::Shoot(*s.zombie, 10.0f);
  s.yard.harness.StepSeconds(0.5f);
  // Sent by hand, because the fixture's hit clip carries no event. Hit has to be cleared as well:
  // left set, it would let the any-state transition start another flinch.
  s.zombie->gameObject().SendMessage("OnHitReactionEnd");
  EXPECT_FALSE(s.zombie->isHitReacting);
  EXPECT_FALSE(s.zombie->hitReactionCoroutine.IsRunning());
  EXPECT_FALSE(s.zombie->gameObject().GetComponent<engine::Animator>()->GetBool("Hit"));
}
