/*
 * Converts between facing and yaw by negating and wrapping, so facing 90 becomes yaw 270 and back.
 */
#include "game/survivors/SurvivorFacing.h"

namespace game {

engine::Quaternion RotationForFacing(float facingDegrees) {
  return engine::QuaternionFromEuler({0.0f, engine::WrapDegrees(-facingDegrees), 0.0f});
}

float FacingOf(const engine::Quaternion& rotation) {
  return engine::WrapDegrees(-engine::EulerFromQuaternion(rotation).y);
}

}  // namespace game
