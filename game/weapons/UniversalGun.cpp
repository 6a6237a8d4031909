/*
 * Turns a held trigger into shots, reloads and their visible effects. Fire stamps lastFireTime and
 * starts a shot or a reload as a timed sequence; the shot sequence stamps m_LastFrameShot with the
 * frame in which its bullets leave. LateUpdate compares both stamps with the current frame to show
 * or hide the flash, count the shots of the hold and widen or narrow the spread. Fire therefore
 * has to run before LateUpdate in a frame, or the hold reads as released.
 */
#include "game/weapons/UniversalGun.h"

#include <algorithm>
#include <charconv>
#include <glm/geometric.hpp>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"

namespace game {

void UniversalGun::Awake() { startClips_ = clips; }

// Every switch-on is a hand-over to the player (the weapon root is shown at each attack): the gun
// comes with a full clip and the spare clips it was authored with.
void UniversalGun::OnEnable() {
  bulletsLeft = bulletsPerClip;
  clips = startClips_;
}

void UniversalGun::Start() {
  t = &transform();
  engine::GameObject& root = t->root().gameObject();
  rb = root.GetComponent<engine::Rigidbody>();
  controller = root.GetComponent<engine::CharacterController>();
  rootCollider_ = root.GetComponent<engine::Collider>();
  if (particleEffect != nullptr) particleEffect->GetComponentsInChildren(childEmitters, true);
  // effectActive starts out true, so this first call gets past the early return and stops the
  // emitters collected just above.
  SetSpecialEffectActive(false);
  currentRotation = t->localRotation();
  inaccuracy = baseInaccuracy;
  if (audioSource == nullptr) audioSource = gameObject().GetComponent<engine::AudioSource>();
  if (vcam != nullptr) {
    noise = vcam->noise();
    if (noise == nullptr) {
      engine::Log::Warning("[UniversalGun] The virtual camera '{}' has no noise stage; the camera shake will not work",
                           vcam->gameObject().name());
    }
  }
}

// Switched off (the weapon root hidden, or the component itself), the gun lets go of everything: a
// held trigger, a reload (no clip is spent) and a shake (the camera's noise goes back).
void UniversalGun::OnDisable() {
  // Stopped sequences never reach their own closing lines, so the shake and busy are reset by hand
  // here.
  StopAllSequences();
  EndShake();
  busy = false;
  count = 0;
  emptyAudio = false;
  shoot = false;
  lastFireTime = -1.0f;
  if (t != nullptr) {
    t->SetLocalRotation(currentRotation);
    HideShotFrame();
  }
}

void UniversalGun::Fire() {
  const float now = engine::Time::time();
  if (bulletsLeft <= 0) {
    // A shot started at 10.0 with the default 0.1 s rate and window puts nextFireTime at 10.1:
    // until 10.2 a pull queues a reload 0.4 s ahead, later it reloads at once.
    if (clips <= 0) {
      engine::Log::Info("Empty Gun");
    } else if (now < nextFireTime + shotTime) {
      StartSequence(DelayedReload(shotTime + kDelayedReloadExtra));  // let the last shot finish first
    } else {
      Reload();
    }
    lastFireTime = now;
    return;
  }
  if (!busy) {
    if (RefusedByFireMode()) {
      engine::Log::Info("Empty Gun");
    } else if (now > nextFireTime) {
      StartSequence(ShotSequence());
      nextFireTime = now + fireRate;
    }
  }
  // Stamped even while busy or refused, so holding through a reload does not clear count and a
  // Single gun stays quiet until release.
  lastFireTime = now;
}

bool UniversalGun::RefusedByFireMode() const {
  switch (burstMode) {
    case BurstMode::Single:
      return count > 0;
    // A burst passes at counts 0, 1 and 2 and is refused at 3, until LateUpdate clears count in a
    // frame without Fire.
    case BurstMode::Burst:
      return count >= kBurstShots;
    case BurstMode::Auto:
      return false;
  }
  return false;
}

void UniversalGun::Reload() {
  if (bulletsLeft >= bulletsPerClip || clips <= 0 || busy) return;
  reloadSequence_ = StartSequence(ReloadSequence());
}

void UniversalGun::WeaponChanged() {
  // The stopped sequence cannot clear busy itself; left set, it would block shots and reloads.
  StopSequence(reloadSequence_);
  busy = false;
}

void UniversalGun::ShowOptics() {
  if (scopeTexture != nullptr) inScope = true;
}

void UniversalGun::HideOptics() {
  if (scopeTexture != nullptr) inScope = false;
}

void UniversalGun::LateUpdate() {
  const float now = engine::Time::time();
  if (m_LastFrameShot == static_cast<int64_t>(engine::Time::frameCount())) {
    ++count;
    ShowShotFrame();
  } else {
    HideShotFrame();
    // nextFireTime minus fireRate is the start of the last shot, so this measures its age: at
    // 10.15, a shot from 10.0 is 0.15 s old and the 0.1 s window is over.
    if (now + fireRate - nextFireTime > shotTime) shoot = false;
  }

  if (lastFireTime != now) {
    count = 0;
    emptyAudio = false;
    // By default 0.09 degrees per frame: from 2.0 back to 0.5 in 17 frames.
    inaccuracy = std::max(inaccuracy - kSpreadFallSteps * inaccuracyIncreaseOverTime, baseInaccuracy);
    PlayIdleWhenStill();
  } else {
    if (nextFireTime >= now && burstMode != BurstMode::Single) {
      inaccuracy = std::min(inaccuracy + inaccuracyIncreaseOverTime, maximumInaccuracy);
    }
    if (!emptyAudio && bulletsLeft <= 0 && !busy) {
      if (audioSource != nullptr && emptySound) audioSource->PlayOneShot(emptySound, kEmptyVolume);
      emptyAudio = true;
    }
  }
  ShowBulletsLeft();
}

void UniversalGun::PlayIdleWhenStill() {
  if (weaponAnimation == nullptr || weaponAnimation->isPlaying()) return;
  if (weaponAnimation->GetClip("Idle") != nullptr) weaponAnimation->Play("Idle");
}

void UniversalGun::ShowShotFrame() {
  if (lightFlash != nullptr) lightFlash->SetEnabled(true);
  SetSpecialEffectActive(true);
  if (muzzleFlash != nullptr) {
    const float roll = engine::Random::Range(0.0f, 360.0f);
    muzzleFlash->transform().SetLocalRotation(engine::QuaternionFromEuler({0.0f, 0.0f, roll}));
    muzzleFlash->SetEnabled(true);
  }
  if (audioSource == nullptr) return;
  const engine::Camera* listener = engine::Camera::main();
  // Without a main camera the far sound is chosen.
  const bool near =
      listener != nullptr && glm::distance(listener->transform().position(), t->position()) < farSoundStartDist;
  const engine::AudioClipPtr& sound = near ? shotNearSound : shotFarSound;
  if (sound) audioSource->PlayOneShot(sound);
}

void UniversalGun::HideShotFrame() {
  if (lightFlash != nullptr) lightFlash->SetEnabled(false);
  SetSpecialEffectActive(false);
  if (muzzleFlash != nullptr) muzzleFlash->SetEnabled(false);
}

void UniversalGun::ShowBulletsLeft() {
  if (bulletText == nullptr || bulletsLeft == shownBulletsLeft_) return;
  char digits[16];
  // to_chars writes no terminator, so the length comes from its end pointer; an int32_t needs at
  // most 11 characters.
  const auto end = std::to_chars(digits, digits + sizeof digits, bulletsLeft).ptr;
  bulletText->SetText(std::string_view(digits, static_cast<size_t>(end - digits)));
  shownBulletsLeft_ = bulletsLeft;
}

void UniversalGun::SetSpecialEffectActive(bool on) {
  if (on == effectActive || particleEffect == nullptr) return;
  for (engine::ParticleSystem* emitter : childEmitters) {
    if (on) {
      emitter->Play(true);
    } else {
      emitter->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    }
  }
  effectActive = on;
}

void UniversalGun::ShakeCamera(float duration, float amplitude) {
  // ShakeSequence uses noise unchecked. Test isShaking before calling: an overlapping shake would
  // record the raised gain as the one to restore.
  if (noise == nullptr) return;
  shakeSequence_ = StartSequence(ShakeSequence(duration, amplitude));
}

void UniversalGun::EndShake() {
  // Outside a shake the stored gain may be stale, so isShaking guards the write.
  if (isShaking && noise != nullptr) noise->amplitudeGain = shakeRestoreGain_;
  isShaking = false;
}

}  // namespace game
