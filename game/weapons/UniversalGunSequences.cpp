// The gun's timed sequences: a shot, a reload, a reload held back until the last shot is over, and
// the camera shake.

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraNoise.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/weapons/Spawner.h"
#include "game/weapons/UniversalGun.h"

namespace game {
namespace {

void PlayClipWhenThere(engine::Animation* player, std::string_view name) {
  if (player != nullptr && player->GetClip(name) != nullptr) player->Play(name);
}

}  // namespace

// Releasing the bullets and spending the round come after the delay, so a gun switched off while
// waiting loses nothing. One round goes per shot, however many templates bullet holds.
engine::Sequence UniversalGun::ShotSequence() {
  shoot = true;
  PlayClipWhenThere(weaponAnimation, "Fire");
  if (shotDelay > 0.0f) co_await engine::WaitForSeconds(shotDelay);
  ReleaseBullets();
  EjectCase();
  --bulletsLeft;
  if (enableCameraShake && noise != nullptr && !isShaking) ShakeCamera(shakeDuration, shakeAmplitude);
  // Stamped in the release frame rather than at the start, so LateUpdate shows the flash together
  // with the bullets.
  m_LastFrameShot = static_cast<int64_t>(engine::Time::frameCount());
}

// The stray is up to half of inaccuracy either way on each axis: at 2.0 degrees, pitch and yaw
// each lie within 1 degree of rest.
void UniversalGun::ReleaseBullets() {
  for (const engine::Prefab* entry : bullet) {
    if (entry == nullptr) continue;
    // Each bullet strays on its own; the muzzle goes back to rest after it, so strays never add up.
    const float pitch = engine::Random::Range(-0.5f, 0.5f) * inaccuracy;
    const float yaw = engine::Random::Range(-0.5f, 0.5f) * inaccuracy;
    t->Rotate({pitch, yaw, 0.0f});
    engine::GameObject& spawned = Spawner::Spawn(*entry, t->position(), t->rotation());
    if (auto* body = spawned.GetComponent<engine::Rigidbody>()) {
      // Has to come before the muzzle is reset, since forward() carries this bullet's stray.
      body->SetVelocity(CarrierVelocityAt(t->position()) + t->forward() * bulletSpeed);
      IgnoreRootCollider(spawned);
    }
    t->SetLocalRotation(currentRotation);
  }
}

void UniversalGun::EjectCase() {
  if (emptyHull == nullptr || throwPos == nullptr) return;
  engine::GameObject& spent = Spawner::Spawn(*emptyHull, throwPos->position(), throwPos->rotation());
  auto* body = spent.GetComponent<engine::Rigidbody>();
  if (body == nullptr) {
    engine::Log::Warning("[UniversalGun] The spent case '{}' has no rigid body; it is not thrown", spent.name());
    return;
  }
  const float speedScale = engine::Random::Range(0.8f, 1.25f);
  body->SetVelocity(CarrierVelocityAt(throwPos->position()) + throwPos->forward() * hullSpeed * speedScale);
  // Raised before the torque is added, so a lower cap does not cut the spin short; with the
  // default torque of 15 the cap is 30.
  body->SetMaxAngularVelocity(2.0f * hullTorque);
  const float spin = engine::Random::Range(0.5f, 2.0f);
  body->AddRelativeTorque({0.0f, -hullTorque * spin, 0.0f});
  IgnoreRootCollider(spent);
}

engine::Vector3 UniversalGun::CarrierVelocityAt(const engine::Vector3& point) const {
  // The velocity at the point also includes the body's turning, which the controller's single
  // velocity does not.
  if (rb != nullptr) return rb->GetPointVelocity(point);
  if (controller != nullptr) return controller->velocity();
  return engine::Vector3{0.0f};
}

void UniversalGun::IgnoreRootCollider(engine::GameObject& spawned) const {
  auto* collider = spawned.GetComponent<engine::Collider>();
  if (collider == nullptr || rootCollider_ == nullptr) return;
  // A cached copy keeps the pair from its first hand-out.
  if (!engine::Physics::GetIgnoreCollision(*collider, *rootCollider_)) {
    engine::Physics::IgnoreCollision(*collider, *rootCollider_);
  }
}

engine::Sequence UniversalGun::ReloadSequence() {
  engine::Log::Info("Reload Started");
  busy = true;
  PlayClipWhenThere(weaponAnimation, "Reload");
  engine::Log::Info("Reloading");
  if (reloadSound && audioSource != nullptr) audioSource->PlayOneShot(reloadSound, kReloadVolume);
  // The clip changes hands after this wait, so a reload stopped before then costs nothing. Left to
  // finish with 7 of 30 rounds and 20 spare clips, it gives 30 rounds and 19 clips.
  co_await engine::WaitForSeconds(reloadTime);
  engine::Log::Info("Reload Complete");
  busy = false;
  bulletsLeft = bulletsPerClip;  // rounds still in the clip go with the old clip
  --clips;
}

engine::Sequence UniversalGun::DelayedReload(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  // Frames of a held trigger can each queue one of these; Reload checks again, so the later ones
  // find busy set or the clip full.
  Reload();
}

engine::Sequence UniversalGun::ShakeSequence(float duration, float amplitude) {
  isShaking = true;
  // Kept in a member because EndShake needs it when the sequence is stopped during the wait.
  shakeRestoreGain_ = noise->amplitudeGain;
  noise->amplitudeGain = amplitude;
  co_await engine::WaitForSeconds(duration);
  noise->amplitudeGain = shakeRestoreGain_;
  isShaking = false;
}

}  // namespace game
