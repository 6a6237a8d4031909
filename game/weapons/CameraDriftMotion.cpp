/*
 * Start arms the delay; Update counts it down, then turns the transform and narrows the lens by
 * frame time.
 */
#include "game/weapons/CameraDriftMotion.h"

#include <algorithm>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void CameraDriftMotion::Start() {
  if (vcam == nullptr) vcam = gameObject().GetComponent<engine::VirtualCamera>();
  delayTimer = startDelay;
}

void CameraDriftMotion::Update() {
  if (vcam == nullptr) return;
  const float dt = engine::Time::deltaTime();
  if (delayTimer > 0.0f) {
    delayTimer -= dt;
    return;
  }
  // A zero axis names no turn.
  if (glm::length(rotationAxis) > 1e-6f) {
    const engine::Quaternion turn = glm::angleAxis(glm::radians(rotationSpeed * dt), glm::normalize(rotationAxis));
    // Multiplying on the left applies the turn about the world axis, not the object's own.
    transform().SetRotation(turn * transform().rotation());
  }
  float& fov = vcam->lens.fieldOfView;
  // The guard keeps a view already narrower than minFOV from being widened by the max.
  if (fov > minFOV) fov = std::max(minFOV, fov - fovDecreaseSpeed * dt);
}

}  // namespace game
