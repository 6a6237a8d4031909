/*
 * Mixes two camera states along a smoothstep curve.
 */
#include "engine/camera/CameraState.h"

#include <algorithm>

namespace engine {

CameraState BlendCameraStates(const CameraState& from, const CameraState& to, float t) {
  const float clamped = std::clamp(t, 0.0f, 1.0f);
  // The slope is zero at both ends; 0.25 gives 0.0625 * 2.5 = 0.15625, and 0.5 stays 0.5.
  const float eased = clamped * clamped * (3.0f - 2.0f * clamped);
  return {glm::mix(from.position, to.position, eased), glm::slerp(from.rotation, to.rotation, eased),
          from.fieldOfView + (to.fieldOfView - from.fieldOfView) * eased};
}

}  // namespace engine
