#pragma once
// A bullet that really flies: at a constant velocity moved every frame, or carried by its rigid body
// and tested every physics step. Each step sweeps a ray over the way travelled since the last test,
// so fast bullets cannot pass through thin walls. A hit leaves an impact set chosen by the surface,
// may ricochet off hard surfaces at grazing angles, damages zombies, pushes rigid bodies and returns
// the bullet to the object cache.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class Rigidbody;
class Transform;
struct Prefab;
}  // namespace engine

namespace game {

class UniversalBullet : public engine::Component {
 public:
  using Templates = std::vector<const engine::Prefab*>;
  using Clips = std::vector<engine::AudioClipPtr>;

  static constexpr int32_t kMaxRicochets = 4;
  static constexpr float kRicochetMinAngle = 45.0f;       // degrees from the reversed normal
  static constexpr float kRicochetChance = 0.5f;          // of a grazing hit
  static constexpr float kRicochetMinDampingZ = 0.1f;     // the world z speed is scaled by a factor
  static constexpr float kRicochetMaxDampingZ = 0.3f;     // in [min, max] on every ricochet
  static constexpr float kRicochetSurfaceOffset = 0.01f;  // metres off the surface a ricochet restarts at

  float speed = 500.0f;   // metres per second, without a rigid body
  float life = 3.0f;      // seconds from switch-on to the return to the cache
  float emitTime = 3.0f;  // seconds from switch-on until the trail stops emitting
  bool applyForceAndDamage = true;
  float impactForce = 10.0f;  // newton seconds given to a hit rigid body
  // Damage sent with "TakeDamage". Every switch-on restores the value it had when the bullet woke,
  // since ricochets halve it for the rest of one flight only.
  float damage = 20.0f;
  bool ricochets = true;  // hits on non-flesh surfaces may ricochet
  engine::LayerMaskBits bulletLayerMask = engine::kAllLayers;
  bool detachChildren = false;                // on return to the cache, children stay in the world
  const engine::Prefab* explosion = nullptr;  // spawned at every hit that is not a ricochet
  Templates bulletMetalImpact;
  Templates bulletMetalHole;
  Clips bulletMetalSound;
  Templates bulletFleshImpact;
  Clips bulletFleshSound;
  float audioMinDistance = 1.0f;  // metres
  float pitchMin = 0.9f;
  float pitchMax = 1.1f;

  // Flight state, reset on every switch-on.
  engine::Transform* t = nullptr;
  engine::Rigidbody* rb = nullptr;            // may be absent
  engine::ParticleSystem* emitter = nullptr;  // the first particle system on the bullet or below it
  engine::Vector3 velocity{0.0f};             // metres per second, without a rigid body
  engine::Vector3 newPos{0.0f};               // where this step moves the bullet to, without a rigid body
  engine::Vector3 oldPos{0.0f};               // start of the next sweep
  bool hasHit = false;                        // the bullet has been returned
  int32_t ricochetCounter = 0;
  float minimumExtent = 0.0f;  // metres: the smallest half-size of the collider's bounds
  float sqrMinimumExtent = 0.0f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;       // bullets without a rigid body
  void FixedUpdate() override;  // bullets with one

  static bool IsFlesh(std::string_view tag);
  void SpawnImpactSet(std::span<const engine::Prefab* const> impacts, std::span<const engine::Prefab* const> holes,
                      std::span<const engine::AudioClipPtr> sounds, const engine::RaycastHit& hit,
                      const engine::Quaternion& rotation);
  engine::AudioSource* PlayAudioClip(const engine::AudioClipPtr& clip, const engine::Vector3& position);
  void StopEmit();
  void Kill();

 private:
  void Step();
  // Returns true when the bullet ricocheted, which ends the step.
  bool HandleHit(const engine::RaycastHit& hit, const engine::Vector3& sweep);
  bool TryRicochet(const engine::RaycastHit& hit, const engine::Vector3& sweep);
  void Ricochet(const engine::RaycastHit& hit);
  void SendTakeDamage(engine::GameObject& hitObject) const;
  void ExcludeOwnLayerFromMask();
  engine::Sequence CallAfter(float seconds, void (UniversalBullet::*action)());

  float configuredDamage_ = 20.0f;
  std::vector<engine::ParticleSystem*> emitters_;  // the emitter and the particle systems below it
  engine::SequenceHandle stopEmitSequence_;
  engine::SequenceHandle killSequence_;
};

}  // namespace game
