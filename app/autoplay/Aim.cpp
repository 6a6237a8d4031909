/*
 * Works out the angles from an eye to a point, then the finger drag that covers a limited share of
 * them.
 */
#include "app/autoplay/Aim.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "game/weapons/FPSLookTouch.h"

namespace app::autoplay {

engine::Vector2 TurnTowards(const engine::Transform& eye, const engine::Vector3& point) {
  const engine::Vector3 local = eye.InverseTransformDirection(point - eye.position());
  // A point at local (1, 0, -1) gives ahead 1 and a turn of 45 degrees right.
  const float ahead = -local.z;  // the eye looks down its -z
  const float right = glm::degrees(std::atan2(local.x, ahead));
  const float up = glm::degrees(std::atan2(local.y, std::sqrt(local.x * local.x + local.z * local.z)));
  return {right, up};
}

engine::Vector2 DragFor(const engine::Vector2& turnDegrees, const game::FPSLookTouch* look, float gain,
                        float mostDegrees) {
  // A speed of zero or less also falls back to 0.1, which keeps the division below finite.
  const float speedX = look != nullptr && look->lookSpeedX > 0.0f ? look->lookSpeedX : 0.1f;
  const float speedY = look != nullptr && look->lookSpeedY > 0.0f ? look->lookSpeedY : 0.1f;
  // With gain 0.5, limit 5 and speed 0.1, a 30 degree turn becomes 15, is cut to 5 and needs 50
  // pixels.
  const float x = std::clamp(turnDegrees.x * gain, -mostDegrees, mostDegrees);
  const float y = std::clamp(turnDegrees.y * gain, -mostDegrees, mostDegrees);
  // A drag to the right looks right and a drag up looks up.
  return {x / speedX, y / speedY};
}

}  // namespace app::autoplay
