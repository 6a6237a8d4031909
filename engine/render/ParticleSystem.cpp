/*
 * Simulates a pool of particles in which the first alive_ entries of particles_ are live and the
 * rest are free. Update passes the frame time to Simulate, which ages and moves the live ones,
 * then turns emissionRate into whole particles through Emit and EmitOne. Play and Stop only switch
 * that emission, so particles already out keep moving after a plain Stop. Awake must size the pool
 * before anything is emitted, and Emit does it when called earlier.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;

uint32_t NextSeed() {
  // The counter is shared by the whole process, so systems that wake one after another start from
  // different seeds.
  static uint32_t counter = 0x9E3779B9u;
  counter = counter * 1664525u + 1013904223u;
  return counter == 0 ? 1u : counter;
}
}  // namespace

void ParticleSystem::Awake() {
  random_.seed(NextSeed());
  EnsurePool();
  if (playOnAwake) PlayOne();
}

void ParticleSystem::OnEnable() { Engine::Current().GetOrAddSystem<RenderSystem>().Register(*this); }
void ParticleSystem::OnDisable() { Engine::Current().GetOrAddSystem<RenderSystem>().Unregister(*this); }

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::EnsurePool() {
  const auto capacity = static_cast<size_t>(std::max(maxParticles, 0));
  if (particles_.size() != capacity) {
    particles_.resize(capacity);
    // A smaller pool drops the particles past its end, which keeps alive_ within the vector.
    alive_ = std::min(alive_, capacity);
  }
}

namespace {
// Every particle system on the objects below `parent`, depth first in child order.
template <class Action>
void ForEachSystemBelow(const Transform& parent, const Action& action) {
  for (const Transform* child : parent.children()) {
    for (const auto& component : child->gameObject().components()) {
      if (auto* system = dynamic_cast<ParticleSystem*>(component.get())) action(*system);
    }
    ForEachSystemBelow(*child, action);
  }
}
}  // namespace

template <class Action>
void ParticleSystem::ForEachSystem(bool withChildren, const Action& action) {
  action(*this);
  if (withChildren) ForEachSystemBelow(transform(), action);
}

void ParticleSystem::Play(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& system) { system.PlayOne(); });
}

// Restarts the clock and the emission remainder but leaves live particles alone, so playing again
// extends an effect without clearing it.
void ParticleSystem::PlayOne() {
  playing_ = true;
  playTime_ = 0.0f;
  emissionDebt_ = 0.0f;
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForEachSystem(withChildren, [behavior](ParticleSystem& system) {
    system.playing_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) system.alive_ = 0;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& system) { system.alive_ = 0; });
}

void ParticleSystem::Emit(int count) {
  if (particles_.empty()) EnsurePool();  // emitted before the component woke
  for (int i = 0; i < count && alive_ < particles_.size(); ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // A direction inside the cone, uniform over the cap of the unit sphere.
  const float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
  // The cosine, not the angle, is drawn evenly, since equal steps of it cover equal areas of the
  // sphere. With coneAngle 90, cosMax is 0 and a draw of 0.5 gives cosTheta 0.5, which is 60
  // degrees off the axis.
  const float cosTheta = 1.0f - unit(random_) * (1.0f - cosMax);
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = unit(random_) * 2.0f * std::numbers::pi_v<float>;
  // The cone's axis is local -Z, which the rotation below turns into world space.
  const Vector3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), -cosTheta);
  const float speed = startSpeed * (1.0f + speedVariation * (unit(random_) * 2.0f - 1.0f));

  Particle& p = particles_[alive_++];
  p.position = transform().position();
  p.velocity = transform().rotation() * local * speed;
  p.color = startColor;
  p.size = startSize;
  p.age = 0.0f;
  // A zero or negative startLifetime becomes a millisecond.
  p.lifetime = std::max(startLifetime, 1e-3f);
}

void ParticleSystem::Simulate(float deltaTime) {
  if (deltaTime <= 0.0f) return;
  const Vector3 fall(0.0f, -kGravity * gravityModifier * deltaTime, 0.0f);
  for (size_t i = 0; i < alive_;) {
    Particle& p = particles_[i];
    p.age += deltaTime;
    if (p.age >= p.lifetime) {
      // The last live particle moves into this slot and i stays put, so the moved one is advanced
      // in this step too.
      p = particles_[--alive_];  // order does not matter: particles are sorted when drawn
      continue;
    }
    p.velocity += fall;
    p.position += p.velocity * deltaTime;
    // Computed from startColor each step, not from the previous alpha, so the fade does not
    // compound.
    if (fadeOut) p.color.a = startColor.a * (1.0f - p.age / p.lifetime);
    ++i;
  }
  if (!playing_) return;
  playTime_ += deltaTime;
  if (!looping && playTime_ >= duration) playing_ = false;
  emissionDebt_ += emissionRate * deltaTime;
  // The fraction carries over: at 50 per second and 0.016 s steps the debt is 0.8, emitting none,
  // then 1.6, emitting one and keeping 0.6. Particles a full pool refuses are not owed later.
  const int due = static_cast<int>(emissionDebt_);
  emissionDebt_ -= static_cast<float>(due);
  Emit(due);
}

}  // namespace engine
