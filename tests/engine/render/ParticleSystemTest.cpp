#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/Harness.h"

using testing_support::Harness;

namespace {

engine::ParticleSystem& AddParticles(Harness& harness) {
  engine::GameObject& object = harness.world().CreateObject("Impact");
  object.transform().SetPosition({0.0f, 2.0f, 0.0f});
  auto& particles = object.AddComponent<engine::ParticleSystem>();
  particles.startLifetime = 0.5f;
  particles.startSpeed = 0.0f;
  return particles;
}

}  // namespace

TEST(Particles, a_burst_fills_at_most_the_pool_and_each_particle_dies_after_its_lifetime) {
  Harness harness;
  engine::ParticleSystem& particles = AddParticles(harness);
  particles.Emit(300);
  EXPECT_EQ(particles.particleCount(), 256);  // the default pool
  harness.StepSeconds(0.45f);
  EXPECT_EQ(particles.particleCount(), 256);
  EXPECT_LT(particles.particle(0).color.a, 0.2f);  // faded towards the end of its life
  harness.StepSeconds(0.1f);
  EXPECT_EQ(particles.particleCount(), 0);
}

TEST(Particles, gravity_pulls_particles_down_and_a_paused_game_holds_them) {
  Harness harness;
  engine::ParticleSystem& particles = AddParticles(harness);
  particles.gravityModifier = 1.0f;
  particles.startLifetime = 5.0f;
  particles.Emit(1);
  harness.StepSeconds(0.5f);
  // Free fall from rest: 9.81 / 2 × 0.5² ≈ 1.23 m, give or take the frame steps.
  EXPECT_NEAR(particles.particle(0).position.y, 2.0f - 1.23f, 0.05f);

  const float held = particles.particle(0).position.y;
  engine::Time::SetTimeScale(0.0f);
  harness.Step(30);
  EXPECT_EQ(particles.particle(0).position.y, held);
}

TEST(Particles, playing_emits_at_the_rate_stop_keeps_what_is_out_and_clear_removes_it) {
  Harness harness;
  engine::ParticleSystem& particles = AddParticles(harness);
  particles.startLifetime = 10.0f;
  particles.emissionRate = 60.0f;
  particles.looping = true;
  particles.Play();
  harness.StepSeconds(1.0f);
  EXPECT_NEAR(particles.particleCount(), 60, 2);

  particles.Stop();
  EXPECT_FALSE(particles.isPlaying());
  const int out = particles.particleCount();
  harness.StepSeconds(0.5f);
  EXPECT_EQ(particles.particleCount(), out);
  particles.Clear();
  EXPECT_EQ(particles.particleCount(), 0);

  // Without looping, emission ends after the duration.
  particles.looping = false;
  particles.duration = 0.5f;
  particles.Play();
  harness.StepSeconds(1.0f);
  EXPECT_FALSE(particles.isPlaying());
  EXPECT_NEAR(particles.particleCount(), 30, 2);
}
