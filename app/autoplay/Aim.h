#pragma once
// Turning the view onto a point by drag: how far the view must turn to look at a point, and the
// slide of the look finger that makes part of that turn in one frame, as a steady hand closes on
// what it wants to look at.

#include "engine/core/Math.h"

namespace engine {
class Transform;
}
namespace game {
class FPSLookTouch;
}

namespace app::autoplay {

// The turn, in degrees (right and up positive), that brings the eye's forward onto `point`.
engine::Vector2 TurnTowards(const engine::Transform& eye, const engine::Vector3& point);

// The pixels to drag this frame for `gain` of `turnDegrees`, each way at most `mostDegrees`, at the
// look's speed (degrees per pixel; without a look, 0.1).
engine::Vector2 DragFor(const engine::Vector2& turnDegrees, const game::FPSLookTouch* look, float gain,
                        float mostDegrees);

}  // namespace app::autoplay
