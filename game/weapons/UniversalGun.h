#pragma once
// The player's gun for the defence. The fire button asks it to fire once per frame while held; the
// gun decides from its fire mode, fire rate, clip and reload whether a shot starts. A shot releases
// one bullet per template from the object cache along the muzzle's forward axis (this object's
// transform is the muzzle), ejects a spent case, flashes the light and muzzle sprite for the shot
// frame, plays the near or far shot sound and shakes the view through the virtual camera's noise.

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/weapons/BurstMode.h"

namespace engine {
class Animation;
class AudioSource;
class CameraNoise;
class CharacterController;
class Collider;
class GameObject;
class Light;
class ParticleSystem;
class Renderer;
class Rigidbody;
class Texture2D;
class Transform;
class VirtualCamera;
struct Prefab;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class UniversalGun : public engine::Component {
 public:
  static constexpr int32_t kBurstShots = 3;
  static constexpr float kDelayedReloadExtra = 0.3f;  // seconds after the shooting window
  static constexpr float kReloadVolume = 0.4f;
  static constexpr float kEmptyVolume = 0.3f;
  static constexpr float kSpreadFallSteps = 3.0f;  // steps per frame after the trigger is let go

  std::vector<const engine::Prefab*> bullet{nullptr};  // one bullet per non-empty entry per shot
  engine::Light* lightFlash = nullptr;                 // lit only in shot frames
  engine::Renderer* muzzleFlash = nullptr;             // shown only in shot frames, rolled at random
  engine::GameObject* particleEffect = nullptr;        // its particle systems form the special effect
  engine::AudioSource* audioSource = nullptr;          // the gun object's own unless set
  engine::Animation* weaponAnimation = nullptr;        // clips "Fire", "Reload", "Idle"
  engine::AudioClipPtr shotNearSound;
  engine::AudioClipPtr shotFarSound;
  float farSoundStartDist = 6.0f;  // metres from the main camera
  engine::AudioClipPtr emptySound;
  engine::AudioClipPtr reloadSound;
  BurstMode burstMode = BurstMode::Auto;
  float fireRate = 0.1f;      // seconds between the starts of two shots, at least
  float bulletSpeed = 20.0f;  // metres per second, for bullets with a rigid body
  float shotTime = 0.1f;      // seconds of the shooting window after a shot starts
  float shotDelay = 0.0f;     // seconds from the start of a shot to its bullets
  int32_t bulletsPerClip = 30;
  int32_t bulletsLeft = 0;
  int32_t clips = 20;                               // spare clips
  float reloadTime = 2.0f;                          // seconds
  float baseInaccuracy = 0.5f;                      // degrees
  float inaccuracyIncreaseOverTime = 0.03f;         // degrees per trigger frame
  float maximumInaccuracy = 2.0f;                   // degrees
  const engine::Texture2D* scopeTexture = nullptr;  // its presence makes the optics available
  engine::Transform* throwPos = nullptr;            // where spent cases appear and which way they fly
  const engine::Prefab* emptyHull = nullptr;        // spent case, a rigid body template
  float hullSpeed = 3.0f;                           // metres per second
  float hullTorque = 15.0f;
  engine::ui::Text* bulletText = nullptr;  // rounds in the clip
  bool enableCameraShake = true;
  engine::VirtualCamera* vcam = nullptr;
  float shakeDuration = 0.1f;   // seconds
  float shakeAmplitude = 2.0f;  // noise amplitude gain during a shake

  // State.
  bool inScope = false;
  float inaccuracy = 0.5f;  // degrees, the current spread
  bool shoot = false;       // within shotTime of a shot start
  int64_t m_LastFrameShot = -1;
  float nextFireTime = 0.0f;   // game time before which no new shot may start
  int32_t count = 0;           // shots released during the current trigger hold
  float lastFireTime = -1.0f;  // game time of the last frame in which Fire was called
  bool effectActive = true;
  bool busy = false;                                           // a reload is running
  engine::Quaternion currentRotation{1.0f, 0.0f, 0.0f, 0.0f};  // the muzzle's rest pose
  bool emptyAudio = false;                                     // the dry click has played during this hold
  bool isShaking = false;
  engine::Transform* t = nullptr;
  engine::Rigidbody* rb = nullptr;                    // on the root of the gun's hierarchy, may be absent
  engine::CharacterController* controller = nullptr;  // on that root, may be absent
  std::vector<engine::ParticleSystem*> childEmitters;
  engine::CameraNoise* noise = nullptr;

  void DescribeTuning(engine::TuningFields& fields) override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void LateUpdate() override;

  // The trigger is down in this frame; called once per frame while the fire button is held.
  void Fire();
  // Starts a reload when the clip is not full, a spare clip is left and no reload runs.
  void Reload();
  // The player changed weapons: a running reload is called off, so no spare clip goes.
  void WeaponChanged();
  void ShowOptics();
  void HideOptics();
  int32_t GetBulletsLeft() const { return bulletsLeft; }
  int32_t GetClips() const { return clips; }
  void SetSpecialEffectActive(bool on);
  void ShakeCamera(float duration, float amplitude);

 private:
  engine::Sequence ShotSequence();
  engine::Sequence ReloadSequence();
  engine::Sequence DelayedReload(float seconds);
  engine::Sequence ShakeSequence(float duration, float amplitude);
  void ReleaseBullets();
  void EjectCase();
  engine::Vector3 CarrierVelocityAt(const engine::Vector3& point) const;
  void IgnoreRootCollider(engine::GameObject& spawned) const;
  void ShowShotFrame();
  void HideShotFrame();
  void ShowBulletsLeft();
  void EndShake();

  bool RefusedByFireMode() const;
  void PlayIdleWhenStill();

  engine::Collider* rootCollider_ = nullptr;
  int32_t startClips_ = 0;  // the spare clips every hand-over brings, as authored
  int32_t shownBulletsLeft_ = INT32_MIN;
  float shakeRestoreGain_ = 1.0f;
  engine::SequenceHandle reloadSequence_;
  engine::SequenceHandle shakeSequence_;
};

}  // namespace game
