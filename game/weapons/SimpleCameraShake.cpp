/*
 * Shake runs a sequence that puts the camera at a new random offset each frame and finally
 * restores the position recorded by Start. Start must therefore run before the first Shake.
 */
#include "game/weapons/SimpleCameraShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace game {

void SimpleCameraShake::Start() {
  if (cameraTransform == nullptr) {
    if (engine::Camera* main = engine::Camera::main()) cameraTransform = &main->transform();
  }
  if (cameraTransform == nullptr) {
    engine::Log::Warning("SimpleCameraShake on '{}' has no camera to shake", gameObject().name());
    return;
  }
  initialLocalPos = cameraTransform->localPosition();
}

void SimpleCameraShake::OnDisable() {
  // Switching off ends the sequence wherever it was; the camera must not stay displaced.
  if (shaking_ && cameraTransform != nullptr) cameraTransform->SetLocalPosition(initialLocalPos);
  shaking_ = false;
}

void SimpleCameraShake::Shake() {
  // The cancelled shake may leave the camera displaced, but the new one measures from
  // initialLocalPos, so offsets do not add up.
  StopAllSequences();
  if (cameraTransform == nullptr) return;
  StartSequence(ShakeSequence());
}

engine::Sequence SimpleCameraShake::ShakeSequence() {
  shaking_ = true;
  float elapsed = 0.0f;
  // With frames of 0.04 seconds, a 0.1-second shake moves the camera three times, at 0, 0.04 and
  // 0.08.
  while (elapsed < shakeDuration) {
    cameraTransform->SetLocalPosition(initialLocalPos + engine::Random::insideUnitSphere() * shakeMagnitude);
    elapsed += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  cameraTransform->SetLocalPosition(initialLocalPos);
  shaking_ = false;
}

}  // namespace game
