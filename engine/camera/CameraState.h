#pragma once
// Where a camera is and what it sees: the pose and the vertical field of view the rig hands the main
// camera, and the eased blend between two of them.

#include "engine/core/Math.h"

namespace engine {

struct CameraState {
  Vector3 position{0.0f};                       // world, metres
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};  // world
  float fieldOfView = 60.0f;                    // vertical, degrees
};

// `from` at 0, `to` at 1, eased in and out so a blend starts and lands without a jolt. `t` is clamped.
CameraState BlendCameraStates(const CameraState& from, const CameraState& to, float t);

}  // namespace engine
