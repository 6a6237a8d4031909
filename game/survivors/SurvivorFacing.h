#pragma once
// The one place where a survivor's facing meets the engine's rotations.
//
// A survivor's facing is counted the way the inspection reads it: 180 faces the inspector, 90 turns
// the body's right side to the inspector, 270 its left and 0 its back, so it grows clockwise seen from
// above. The engine's yaw grows the other way (right-handed, Y up, -Z forward, +X right): a yaw of 90
// turns the body's right side away. Facings and yaws therefore mirror each other; 0 and 180 agree.

#include "engine/core/Math.h"

namespace game {

// The rotation, upright, that gives a survivor the facing `facingDegrees`.
engine::Quaternion RotationForFacing(float facingDegrees);

// The facing of a survivor with `rotation`, in [0, 360); only its yaw counts.
float FacingOf(const engine::Quaternion& rotation);

}  // namespace game
