/*
 * Kills a cutscene zombie twice and looks at what Die() sets off: first with a death clip its
 * player holds, when the fall, the blood and the shot must all be running a step later, then with
 * a name the player does not know, when a warning must be logged.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/defence/CutsceneZombieController.h"
#include "tests/support/Harness.h"

TEST(CutsceneZombieController, falls_bleeds_and_sounds_the_shot_and_without_its_clip_only_warns) {
  testing_support::Harness harness;
  engine::GameObject& zombie = harness.world().CreateObject("IntroZombie");
  auto& player = zombie.AddComponent<engine::Animation>();
  player.AddClip(std::make_shared<engine::AnimationClip>("Fall", 1.2f, false));
  auto& controller = zombie.AddComponent<game::CutsceneZombieController>();
  controller.animationComponent = &player;
  controller.DeathAnim = "Fall";
  controller.BloodSplatter = &harness.world().CreateObject("Blood").AddComponent<engine::ParticleSystem>();
  controller.ShootSource = &harness.world().CreateObject("Shot").AddComponent<engine::AudioSource>();
  // 4410 samples at 44100 a second last 0.1 s, which has to outlast the single step before
  // isPlaying is checked.
  controller.ShootSource->clip = engine::AudioClip::Create("Shot", std::vector<float>(4410, 0.1f), 44100);

  controller.Die();
  harness.Step();
  EXPECT_TRUE(player.IsPlaying("Fall"));
  EXPECT_TRUE(controller.BloodSplatter->isPlaying());
  EXPECT_TRUE(controller.ShootSource->isPlaying());

  // Only the name changes; the player still holds just "Fall". The warning must name both the
  // zombie's object and the clip it lacks.
  controller.DeathAnim = "Missing";
  controller.Die();
  EXPECT_TRUE(harness.Logged(engine::LogLevel::Warning, "IntroZombie has no death clip \"Missing\" to fall with."));
}
