#pragma once
// The few measures several parts of the checkpoint's world line up on (metres, world space).

#include "engine/core/Math.h"

namespace content::WorldLayout {

// The booth: its front wall (with the window) at z = 0, the back at z = kBoothDepth.
inline constexpr float kBoothHalfWidth = 1.8f;
inline constexpr float kBoothDepth = 3.0f;
inline constexpr float kBoothHeight = 2.8f;
inline constexpr float kWindowSill = 1.0f;  // the counter's height
inline constexpr float kWindowTop = 2.3f;
inline constexpr float kWindowHalfWidth = 1.3f;

// Where the player stands in the booth, the eye height, and how far the view is tipped down.
inline constexpr engine::Vector3 kPlayerFeet{0.0f, 0.0f, 1.3f};
inline constexpr float kEyeHeight = 1.7f;
inline constexpr float kViewPitch = -5.0f;

// The survivor under inspection stands here, facing the window (yaw 180).
inline constexpr engine::Vector3 kCheckPoint{0.0f, 0.0f, -1.6f};
inline constexpr float kFacingBooth = 180.0f;

// The barrier goes up across the road here during an attack.
inline constexpr float kBarrierZ = -14.0f;

}  // namespace content::WorldLayout
