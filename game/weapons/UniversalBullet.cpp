/*
 * Flies a bullet by casting a ray over the distance it covered, so a fast one does not pass
 * through a thin wall between steps. With a Rigidbody, physics moves it and Step looks back along
 * the path; without one, Step moves it itself. A hit goes through HandleHit, which leaves the
 * marks and either bounces the bullet or ends it in Kill. Copies are reused through Spawner, so
 * OnEnable resets the state of each flight, while Awake holds the one-time set-up.
 */
#include "game/weapons/UniversalBullet.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/HitmarkerManager.h"
#include "game/weapons/Spawner.h"

namespace game {
namespace {

// Degrees between two directions; 0 when either is too short to have one.
float AngleBetween(const engine::Vector3& a, const engine::Vector3& b) {
  const float lengths = glm::length(a) * glm::length(b);
  if (lengths < 1e-15f) return 0.0f;
  // Rounding can push the quotient just past 1, where acos gives NaN; the clamp prevents that.
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

// The shortest rotation that turns unit vector `from` onto unit vector `to`.
engine::Quaternion FromToRotation(const engine::Vector3& from, const engine::Vector3& to) {
  const float cosine = glm::dot(from, to);
  // For opposite directions both 1 + cosine and the cross product vanish, leaving nothing to
  // normalize, so a half turn about a perpendicular axis is built instead.
  if (cosine < -0.999999f) {
    engine::Vector3 axis = glm::cross(engine::kRight, from);
    // A `from` along kRight gives a zero cross product with it; kUp then supplies the axis.
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(engine::kUp, from);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  // Normalizing (1 + cos, cross) halves the angle as a quaternion needs: for a quarter turn, w = 1
  // and a cross length of 1 become 0.707 each, the cosine and sine of 45 degrees.
  return glm::normalize(engine::Quaternion(1.0f + cosine, glm::cross(from, to)));
}

// Null for an empty list, otherwise a pointer into the caller's span, good only as long as the
// list behind it.
template <class T>
const T* PickOne(std::span<const T> choices) {
  if (choices.empty()) return nullptr;
  return &choices[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(choices.size())))];
}

}  // namespace

void UniversalBullet::Awake() {
  t = &transform();
  // Ricochets halve `damage`, so the configured value is kept here for OnEnable to restore on each
  // reuse.
  configuredDamage_ = damage;
  ExcludeOwnLayerFromMask();
}

void UniversalBullet::ExcludeOwnLayerFromMask() {
  // The sweep of a bullet with a collider ends inside that collider: the ray must not meet it.
  if (gameObject().GetComponent<engine::Collider>() == nullptr) return;
  const engine::LayerMaskBits own = engine::Layers::MaskOf(gameObject().layer());
  if ((bulletLayerMask & own) == 0) return;
  engine::Log::Warning(
      "UniversalBullet '{}': its mask includes its own layer {}; the layer is left out so the "
      "bullet does not hit itself",
      gameObject().name(), gameObject().layer());
  bulletLayerMask &= ~own;
}

void UniversalBullet::OnEnable() {
  emitter = gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
  t = &transform();
  rb = gameObject().GetComponent<engine::Rigidbody>();

  newPos = t->position();
  oldPos = rb != nullptr ? rb->position() : newPos;

  hasHit = false;
  velocity = speed * t->forward();
  ricochetCounter = 0;
  damage = configuredDamage_;

  minimumExtent = 0.0f;
  if (rb != nullptr) {
    if (const auto* collider = gameObject().GetComponent<engine::Collider>()) {
      const engine::Vector3 extents = collider->bounds().extents;
      // The smallest half-size of the collider is the distance a body must exceed in one step to
      // be swept. Without a body or collider it stays 0.
      minimumExtent = std::min({extents.x, extents.y, extents.z});
    }
  }
  sqrMinimumExtent = minimumExtent * minimumExtent;

  // A copy from the cache was stopped when it was last returned: the trail starts again.
  emitters_.clear();
  if (emitter != nullptr) emitter->gameObject().GetComponentsInChildren(emitters_, true);
  for (engine::ParticleSystem* system : emitters_) system->Play();

  stopEmitSequence_ = StartSequence(CallAfter(emitTime, &UniversalBullet::StopEmit));
  // Ends a flight that hits nothing. The handle is kept so that OnDisable can stop the timer; one
  // left running would cut short the next flight of the same copy.
  killSequence_ = StartSequence(CallAfter(life, &UniversalBullet::Kill));
}

void UniversalBullet::OnDisable() {
  // Switching the object off ends these already; switching only the component off must too.
  StopSequence(stopEmitSequence_);
  StopSequence(killSequence_);
}

engine::Sequence UniversalBullet::CallAfter(float seconds, void (UniversalBullet::*action)()) {
  co_await engine::WaitForSeconds(seconds);
  (this->*action)();
}

void UniversalBullet::Update() {
  // Exactly one of Update and FixedUpdate steps the bullet, chosen by the Rigidbody that OnEnable
  // looked up.
  if (rb == nullptr) Step();
}

void UniversalBullet::FixedUpdate() {
  if (rb != nullptr) Step();
}

void UniversalBullet::Step() {
  if (hasHit) return;

  // 1. The way travelled since the last sweep.
  engine::Vector3 sweep{0.0f};
  bool sweeping = false;
  if (rb == nullptr) {
    newPos += velocity * engine::Time::deltaTime();
    sweep = newPos - oldPos;
    sweeping = glm::dot(sweep, sweep) > 0.0f;
  } else {
    const engine::Vector3 bodyPosition = rb->position();
    const engine::Vector3 moved = bodyPosition - oldPos;
    // Both sides are squared, which saves a square root: a half-size of 0.05 is compared as
    // 0.0025.
    sweeping = glm::dot(moved, moved) > sqrMinimumExtent;
    if (sweeping) sweep = moved;
  }

  // 2. One ray along it.
  if (sweeping) {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(oldPos, sweep, hit, glm::length(sweep), bulletLayerMask)) {
      HandleHit(hit, sweep);
      // Skips the bookkeeping below: a ricochet has already set its own restart point, and a
      // killed bullet needs none.
      return;
    }
  }

  // 6. Bookkeeping: a free bullet's sweep covers its last two steps of travel.
  if (rb != nullptr) {
    oldPos = rb->position();
  } else {
    // Moving 2 units a step from 0, the sweeps run 0 to 2, 0 to 4, then 2 to 6, because oldPos
    // takes the position from before this step's move.
    oldPos = t->position();
    t->SetPosition(newPos);
  }
}

// True when the bullet bounced and flies on, false when the hit ended it.
bool UniversalBullet::HandleHit(const engine::RaycastHit& hit, const engine::Vector3& sweep) {
  // 3. Impacts by surface, and perhaps a ricochet.
  const engine::Quaternion surfaceRotation = FromToRotation(engine::kUp, hit.normal);
  // Flesh impacts face along the bullet's travel; the others stand on the surface normal.
  const engine::Quaternion travelRotation = engine::LookRotation(sweep);
  engine::GameObject& hitObject = hit.gameObject();
  if (IsFlesh(hitObject.tag())) {
    SpawnImpactSet(bulletFleshImpact, {}, bulletFleshSound, hit, travelRotation);
  } else {
    SpawnImpactSet(bulletMetalImpact, bulletMetalHole, bulletMetalSound, hit, surfaceRotation);
    // Comes after the impact set, so every bounce leaves its mark, and before the explosion and
    // damage, which are kept for the final hit. Flesh does not reach this test.
    if (ricochets && ricochetCounter < kMaxRicochets && TryRicochet(hit, sweep)) return true;
  }

  // 4. Explosion.
  if (explosion != nullptr) Spawner::Spawn(*explosion, hit.point + 0.5f * hit.normal, surfaceRotation);

  // 5. Damage and push, then back to the cache.
  if (applyForceAndDamage) {
    // Narrower than IsFlesh: an object tagged Flesh gets the flesh impact but no damage and no hit
    // marker.
    if (hitObject.CompareTag("Zombie")) {
      SendTakeDamage(hitObject);
      if (HitmarkerManager* marker = HitmarkerManager::Instance.get()) marker->ShowHitmarker();
    }
    if (hit.rigidbody != nullptr) hit.rigidbody->AddForce(t->forward() * impactForce, engine::ForceMode::Impulse);
  }
  Kill();
  return false;
}

bool UniversalBullet::TryRicochet(const engine::RaycastHit& hit, const engine::Vector3& sweep) {
  const engine::Vector3 incoming = rb != nullptr ? rb->velocity() : sweep;
  // Measured from a head-on hit: straight down onto a floor is 0 degrees, a slanting 45-degree
  // approach is 45, and a graze nears 90. Only hits beyond the minimum angle can bounce.
  if (AngleBetween(incoming, -hit.normal) <= kRicochetMinAngle) return false;
  if (engine::Random::value() >= kRicochetChance) return false;
  Ricochet(hit);
  return true;
}

void UniversalBullet::Ricochet(const engine::RaycastHit& hit) {
  const float dampingZ = engine::Random::Range(kRicochetMinDampingZ, kRicochetMaxDampingZ);
  // Restart just off the surface: sweeping again from behind the wall would hit the same wall.
  const engine::Vector3 restart = hit.point + hit.normal * std::max(minimumExtent, kRicochetSurfaceOffset);
  if (rb != nullptr) {
    // A velocity of (3, -4, 0) off a floor with normal (0, 1, 0) becomes (3, 4, 0), before the
    // damping.
    engine::Vector3 mirrored = glm::reflect(rb->velocity(), hit.normal);
    mirrored.z *= dampingZ;
    t->SetPosition(restart);
    rb->SetVelocity(mirrored);
  } else {
    velocity = glm::reflect(velocity, hit.normal);
    velocity.z *= dampingZ;
    t->SetPosition(restart);
    // The next Step adds to newPos, which still holds the point beyond the surface; without this
    // the bullet would carry on from there.
    newPos = restart;
  }
  oldPos = restart;
  // Damage of 20 drops to 10 after one bounce and 5 after two.
  damage *= 0.5f;
  gameObject().SendMessage("PlayAudio");
  ++ricochetCounter;
}

void UniversalBullet::SendTakeDamage(engine::GameObject& hitObject) const {
  // Upwards from the hit object, to the first object that takes it: one bullet, one hit per zombie,
  // however many receivers lie between the hit collider and the zombie's root.
  for (engine::Transform* at = &hitObject.transform(); at != nullptr; at = at->parent()) {
    if (at->gameObject().SendMessage("TakeDamage", damage)) return;
  }
}

bool UniversalBullet::IsFlesh(std::string_view tag) { return tag == "Flesh" || tag == "Zombie"; }

void UniversalBullet::SpawnImpactSet(std::span<const engine::Prefab* const> impacts,
                                     std::span<const engine::Prefab* const> holes,
                                     std::span<const engine::AudioClipPtr> sounds, const engine::RaycastHit& hit,
                                     const engine::Quaternion& rotation) {
  // The first test covers an empty list, the second an empty slot within it.
  if (const engine::Prefab* const* impact = PickOne(impacts); impact != nullptr && *impact != nullptr) {
    Spawner::Spawn(**impact, hit.point, rotation);
  }
  if (const engine::Prefab* const* hole = PickOne(holes); hole != nullptr && *hole != nullptr) {
    engine::GameObject& placed = Spawner::Spawn(**hole, hit.point, rotation);
    // The hole moves with what it hit from here on; Spawner::Spawn detaches the copy when it is
    // handed out again.
    if (hit.transform != nullptr) placed.transform().SetParent(hit.transform, true);
  }
  if (const engine::AudioClipPtr* sound = PickOne(sounds); sound != nullptr) PlayAudioClip(*sound, hit.point);
}

engine::AudioSource* UniversalBullet::PlayAudioClip(const engine::AudioClipPtr& clip, const engine::Vector3& position) {
  if (clip == nullptr) return nullptr;
  // The sound gets an object of its own because Kill switches the bullet off, or destroys it,
  // while the clip is still playing.
  engine::GameObject& holder = gameObject().world().CreateObject("One shot audio");
  holder.transform().SetPosition(position);
  auto& source = holder.AddComponent<engine::AudioSource>();
  source.playOnAwake = false;
  source.clip = clip;
  source.volume = 1.0f;
  source.minDistance = audioMinDistance;
  source.spatialBlend = 1.0f;
  // The pitch also sets how long the holder lives: a 1-second clip at pitch 0.8 keeps it for 1.25
  // seconds.
  source.pitch = engine::Random::Range(pitchMin, pitchMax);
  source.Play();
  // A lower pitch plays longer; the holder must outlast the sound.
  engine::Destroy(holder, clip->length() / std::max(source.pitch, 0.01f));
  return &source;
}

void UniversalBullet::StopEmit() {
  for (engine::ParticleSystem* system : emitters_) system->Stop();
}

void UniversalBullet::Kill() {
  // Both a hit and the life timer end here; the flag lets only the first through, and it also
  // stops Step until OnEnable clears it.
  if (hasHit) return;
  hasHit = true;
  StopEmit();
  if (detachChildren) {
    while (t->childCount() > 0) t->GetChild(t->childCount() - 1).SetParent(nullptr);
  }
  // Comes last, as it switches a cached bullet off, after which the copy may be handed out again.
  Spawner::Destroy(gameObject());
}

}  // namespace game
