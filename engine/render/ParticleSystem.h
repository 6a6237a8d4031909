#pragma once
// Simple CPU particles for muzzle flashes, blood and impacts: each lives `startLifetime` seconds of game
// time, leaves in a cone around the object's forward at `startSpeed`, falls with gravity and fades out.
// Particles live in world space, so moving the emitter leaves the emitted ones behind. A fixed pool of
// `maxParticles` (taken when the component wakes) holds them; emitting into a full pool emits fewer.
//
// Draws from its own random generator, never from the game's shared one.
//
// Play, Stop and Clear act, by default, on the particle systems of every object below this one too
// (switched off or not), so an effect built of several emitters (flash, smoke, sparks) is one switch.

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {

enum class ParticleStopBehavior : uint8_t {
  StopEmitting,          // particles already out live on and fade
  StopEmittingAndClear,  // particles already out go at once
};

struct Particle {
  Vector3 position{0.0f};
  Vector3 velocity{0.0f};
  Color color = Color::White();
  float size = 0.1f;
  float age = 0.0f;       // seconds since emitted
  float lifetime = 1.0f;  // seconds
};

class ParticleSystem : public Component {
 public:
  float startLifetime = 0.5f;   // seconds
  float startSpeed = 4.0f;      // metres per second
  float speedVariation = 0.3f;  // each particle's speed is scaled by a random factor in [1 - v, 1 + v]
  float startSize = 0.08f;      // metres, a square facing the camera
  Color startColor = Color::White();
  float gravityModifier = 0.0f;  // times 9.81 m/s² downwards
  float coneAngle = 25.0f;       // degrees from the forward direction; 180 emits in every direction
  float emissionRate = 0.0f;     // particles per second while playing (bursts use Emit)
  bool looping = false;          // without looping, emission ends `duration` seconds after Play
  float duration = 1.0f;         // seconds
  bool playOnAwake = false;
  bool fadeOut = true;     // alpha falls to 0 over each particle's life
  bool additive = true;    // glows (flashes, sparks) when true, else blended (blood, dust)
  int maxParticles = 256;  // fixed when the component wakes

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  // Removes the particles that are out; emitting goes on if it was playing.
  void Clear(bool withChildren = true);
  // Emits `count` particles at once (as many as the pool has room for).
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  int particleCount() const { return static_cast<int>(alive_); }
  const Particle& particle(int index) const { return particles_[static_cast<size_t>(index)]; }

  // Advances every particle by `deltaTime` seconds and emits what the rate asks for; Update calls it.
  void Simulate(float deltaTime);

 private:
  // Runs `action` on this system and, with `withChildren`, on those of every object below its own.
  template <class Action>
  void ForEachSystem(bool withChildren, const Action& action);
  void PlayOne();
  void EnsurePool();
  void EmitOne();

  std::vector<Particle> particles_;
  size_t alive_ = 0;
  bool playing_ = false;
  float playTime_ = 0.0f;
  float emissionDebt_ = 0.0f;
  std::minstd_rand random_;
};

}  // namespace engine
