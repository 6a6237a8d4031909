/*
 * Plays the zombie prefabs through their working life and checks the animation data they depend
 * on. The parameterised test runs six prefabs, three driven by an Animator and three by a clip
 * player, through a one-zombie wave in a DefenceYard: walk, strike, death, end of wave. The
 * remaining tests instantiate single prefabs in a bare harness and examine the state machine, the
 * clip player and the cutscene zombie. Clip names come largely from the content's own name lists,
 * so those lists and the prefabs are held to agree.
 */
#include <gtest/gtest.h>

#include "content/defence/ZombieAnimation.h"
#include "content/defence/ZombieTemplates.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Prefab.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/defence/CutsceneZombieController.h"
#include "tests/game/defence/DefenceFixture.h"

using testing_support::DefenceYard;
using testing_support::ZombieKind;

namespace {

struct Variant {
  ZombieKind kind;
  // A function pointer rather than a prefab, so filling this static table builds nothing; the
  // prefab is requested when a test runs.
  const engine::Prefab& (*prefab)();
  // Becomes the suffix of the test's name, so it must be unique in the table and made of
  // characters GoogleTest accepts there.
  const char* label;
};

const Variant kVariants[] = {
    {ZombieKind::Animator, content::MaleZombiePrefab, "AnimatorMale"},
    {ZombieKind::Animator, content::FemaleZombiePrefab, "AnimatorFemale"},
    {ZombieKind::Animator, content::BossZombiePrefab, "AnimatorBoss"},
    {ZombieKind::Legacy, content::MaleClipZombiePrefab, "ClipsMale"},
    {ZombieKind::Legacy, content::FemaleClipZombiePrefab, "ClipsFemale"},
    {ZombieKind::Legacy, content::BossClipZombiePrefab, "ClipsBoss"},
};

class ZombieTemplates : public ::testing::TestWithParam<Variant> {};

}  // namespace

TEST_P(ZombieTemplates, walk_to_the_barrier_strike_it_and_fall_back_into_the_pool) {
  const Variant& variant = GetParam();
  DefenceYard yard(variant.kind, 1, 1, &variant.prefab());
  // Queued ahead of StartNextWave, since the zombie is expected to be active as soon as that call
  // returns.
  yard.QueueSpawn(1, 1);
  yard.pool->StartNextWave();
  ASSERT_EQ(yard.Active().size(), 1u);
  game::ZombieAgent& zombie = *yard.Active()[0];
  EXPECT_EQ(zombie.gameObject().tag(), "Zombie");
  EXPECT_NE(zombie.gameObject().GetComponentInChildren<engine::SkinnedMeshRenderer>(), nullptr);

  ASSERT_TRUE(yard.StepUntil([&] { return yard.zone->currentHealth < yard.zone->maxHealth; }, 40.0f))
      << "the attack clips' impact events reach the barrier";
  // Stepping stops at the first drop in health, so with one zombie in the yard the difference is a
  // single blow and can be compared with attackDamage.
  EXPECT_NEAR(yard.zone->maxHealth - yard.zone->currentHealth, zombie.attackDamage, 1e-4f);

  // Shot down by bullets of 40.
  for (int shot = 0; shot < 20 && !zombie.IsDead(); ++shot) {
    // The cap of 20 shots bounds the loop at 800 damage over two seconds; a zombie that survives
    // it fails the assertion below instead of hanging the test.
    DefenceYard::Shoot(zombie, 40.0f);
    yard.harness.StepSeconds(0.1f);
  }
  ASSERT_TRUE(zombie.IsDead());
  // The wave may outlast the death itself, so up to four seconds are allowed for it to end before
  // the secured screen is checked.
  ASSERT_TRUE(yard.StepUntil([&] { return !yard.pool->waveInProgress; }, 4.0f));
  EXPECT_TRUE(yard.zone->zoneSecuredUI->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(EveryTemplate, ZombieTemplates, ::testing::ValuesIn(kVariants),
                         [](const ::testing::TestParamInfo<Variant>& param) { return std::string(param.param.label); });

TEST(ZombieAnimation, the_state_machine_carries_the_controllers_parameters_states_and_named_clips) {
  testing_support::Harness harness;
  engine::GameObject& zombie = harness.world().Instantiate(content::MaleZombiePrefab());
  auto* animator = zombie.GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  harness.Step();
  for (const char* parameter : {"IsRunning", "IsWalking", "Hit"}) {
    animator->SetBool(parameter, false);
    EXPECT_FALSE(animator->GetBool(parameter)) << parameter;
  }
  animator->SetInteger("AttackIndex", 1);
  animator->SetTrigger("Attack");
  harness.StepSeconds(0.3f);
  // After 0.3 seconds the animator may still be blending into the attack, in which case the state
  // is reported as the next one; either answer shows that AttackIndex 1 chose it.
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Zombie_Attack_1") ||
              animator->GetNextAnimatorStateInfo(0).IsName("Zombie_Attack_1"));
  // Jumps out of the attack to the start of the Death state. The index and trigger are both set
  // before time moves on, so the index is in place when the transition is evaluated and leads to
  // Zombie_Death_2.
  animator->Play("Death", 0, 0.0f);
  animator->SetInteger("DieIndex", 2);
  animator->SetTrigger("Die");
  harness.StepSeconds(0.5f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Zombie_Death_2"));

  const auto& clips = animator->runtimeAnimatorController()->animationClips();
  // Loops over pointers because a braced list of the vectors themselves would copy them.
  for (const auto* names : {&content::ZombieAttackClipNames(), &content::ZombieDeathClipNames()}) {
    for (const std::string& name : *names) {
      EXPECT_TRUE(std::any_of(clips.begin(), clips.end(), [&](const engine::ClipPtr& c) { return c->name() == name; }))
          << name;
    }
  }
  // DieIndex 2, used above, selects the third fall when counting from zero.
  EXPECT_GE(content::ZombieDeathClipNames().size(), 3u);
}

TEST(ZombieAnimation, the_clip_player_holds_every_named_clip_and_the_fall_stays_down) {
  testing_support::Harness harness;
  engine::GameObject& zombie = harness.world().Instantiate(content::MaleClipZombiePrefab());
  auto* player = zombie.GetComponent<engine::Animation>();
  ASSERT_NE(player, nullptr);
  for (const auto* names :
       {&content::ZombieWalkClipNames(), &content::ZombieRunClipNames(), &content::ZombieHitClipNames(),
        &content::ZombieAttackClipNames(), &content::ZombieDeathClipNames()}) {
    for (const std::string& name : *names) EXPECT_NE(player->GetClip(name), nullptr) << name;
  }
  player->Play("Zombie_Death_0");
  harness.StepSeconds(3.0f);
  // Still playing after three seconds means the player is holding the fall rather than having
  // stopped or moved to another clip.
  EXPECT_TRUE(player->IsPlaying("Zombie_Death_0")) << "a fallen body does not spring back up";
}

TEST(CutsceneZombie, shambles_until_shot_then_falls_with_a_burst_of_blood) {
  testing_support::Harness harness;
  engine::GameObject& zombie = harness.world().Instantiate(content::CutsceneZombiePrefab());
  auto* controller = zombie.GetComponent<game::CutsceneZombieController>();
  ASSERT_NE(controller, nullptr);
  harness.Step();
  EXPECT_TRUE(controller->animationComponent->IsPlaying(content::ZombieWalkClipNames()[0]));
  controller->Die();
  // Checked without a step in between: the blood must start within Die itself, while the fall is
  // given half a second.
  EXPECT_TRUE(controller->BloodSplatter->isPlaying());
  harness.StepSeconds(0.5f);
  EXPECT_TRUE(controller->animationComponent->IsPlaying(controller->DeathAnim));
  // The expected text carries the "(Clone)" suffix that instantiating adds to the prefab's name.
  EXPECT_FALSE(harness.Logged(engine::LogLevel::Warning, "ZombieCutscene(Clone) has no death clip \"" +
                                                             controller->DeathAnim + "\" to fall with."));
}
