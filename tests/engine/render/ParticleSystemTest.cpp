/*
 * Drives particle systems through a harness that steps the engine, without drawing, and reads back
 * counts, positions and play state. The tests of a single system cover the pool limit, lifetime,
 * gravity, pause and emission rate. Three nested systems and one outsider then show how far play,
 * stop and clear reach. Lifetimes are long wherever emissions are counted, so that no particle
 * dies in between.
 */
#include <gtest/gtest.h>

#include <array>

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
  // 0.45 s of a 0.5 s lifetime is 90 %: late enough for a low alpha, with the whole burst still
  // alive. The further 0.1 s carries it past the end.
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
  // Frames still run at time scale 0, so the position must stay equal to the last bit, not merely
  // near.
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
  // 60 a second for 1 s; the margin of 2 allows for how the frame steps fall against the emission
  // interval.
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
  // Emission fills 0.5 s of the 1 s stepped, so 60 × 0.5 = 30 particles come out, and the system
  // ends its play without a call to Stop.
  particles.duration = 0.5f;
  particles.Play();
  harness.StepSeconds(1.0f);
  EXPECT_FALSE(particles.isPlaying());
  EXPECT_NEAR(particles.particleCount(), 30, 2);
}

namespace {

// A muzzle effect: flash, smoke below it and sparks below the smoke (switched off), and a system
// beside it that belongs to another effect.
struct MuzzleEffect {
  // Members are initialised in the order written and the later ones use the earlier: the harness
  // makes the objects, Smoke hangs below flash and Sparks below smoke. Moving one up would use a
  // member before it exists.
  Harness harness;
  engine::ParticleSystem& flash = AddParticles(harness);
  engine::ParticleSystem& smoke = AddChild(flash.transform(), "Smoke");
  engine::ParticleSystem& sparks = AddChild(smoke.transform(), "Sparks");
  engine::ParticleSystem& other = AddParticles(harness);

  MuzzleEffect() {
    sparks.gameObject().SetActive(false);
    for (engine::ParticleSystem* system : all()) {
      system->startLifetime = 10.0f;
      system->looping = true;
    }
  }

  engine::ParticleSystem& AddChild(engine::Transform& parent, const char* name) {
    return harness.world().CreateObject(name, &parent).AddComponent<engine::ParticleSystem>();
  }
  std::array<engine::ParticleSystem*, 4> all() { return {&flash, &smoke, &sparks, &other}; }
  std::array<bool, 4> playing() {
    return {flash.isPlaying(), smoke.isPlaying(), sparks.isPlaying(), other.isPlaying()};
  }
  std::array<int, 4> counts() {
    return {flash.particleCount(), smoke.particleCount(), sparks.particleCount(), other.particleCount()};
  }
};

}  // namespace

TEST(Particles, play_stop_and_clear_reach_the_systems_of_every_object_below_unless_asked_not_to) {
  MuzzleEffect effect;
  effect.flash.Play();
  // Sparks reads as playing though its object is inactive, and it is reached through Smoke, two
  // levels down.
  EXPECT_EQ(effect.playing(), (std::array{true, true, true, false}));
  effect.flash.Stop();
  EXPECT_EQ(effect.playing(), (std::array{false, false, false, false}));

  effect.flash.Play(false);
  EXPECT_EQ(effect.playing(), (std::array{true, false, false, false}));
  effect.smoke.Play(false);
  effect.flash.Stop(false);
  EXPECT_EQ(effect.playing(), (std::array{false, true, false, false}));

  // No time is stepped in this test, so the counts come from Emit alone.
  for (engine::ParticleSystem* system : effect.all()) system->Emit(5);
  effect.flash.Stop(true);  // the particles out live on
  EXPECT_EQ(effect.counts(), (std::array{5, 5, 5, 5}));
  effect.flash.Clear(false);
  EXPECT_EQ(effect.counts(), (std::array{0, 5, 5, 5}));
  effect.flash.Clear();
  EXPECT_EQ(effect.counts(), (std::array{0, 0, 0, 5}));

  for (engine::ParticleSystem* system : effect.all()) system->Emit(5);
  // By now flash, smoke and sparks hold 5 each, while other holds 5 + 5 = 10, because the clear
  // before did not reach it.
  effect.flash.Play();
  effect.flash.Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(effect.playing(), (std::array{false, false, false, false}));
  EXPECT_EQ(effect.counts(), (std::array{0, 0, 0, 10}));  // the other effect is untouched
}
