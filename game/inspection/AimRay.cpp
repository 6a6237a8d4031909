/*
 * Turns a transform's position and forward direction into a single physics raycast and returns
 * whether it struck.
 */
#include "game/inspection/AimRay.h"

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace game {

bool CastAim(const engine::Transform* origin, float distance, engine::LayerMaskBits mask, engine::RaycastHit& hit) {
  if (!origin) return false;
  const engine::Vector3 forward = origin->forward();
  const float length = glm::length(forward);
  // Dividing by a length of 0 would give not-a-number components.
  const engine::Vector3 direction = length > 1e-5f ? forward / length : engine::Vector3(0.0f);
  return engine::Physics::Raycast(origin->position(), direction, hit, distance, mask);
}

}  // namespace game
