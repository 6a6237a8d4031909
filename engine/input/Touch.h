#pragma once
// One finger on the screen in the current frame. Positions are pixels with the origin at the
// bottom-left of the screen and y up.

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase {
  Began,       // the finger went down this frame
  Moved,       // it moved since the last frame
  Stationary,  // it is down and did not move
  Ended,       // it was lifted this frame; the touch is gone next frame
  Canceled,    // the system took it away (focus lost, too many fingers); gone next frame
};

struct Touch {
  int fingerId = -1;            // stable while the finger is down; reused once it is lifted
  Vector2 position{0.0f};       // pixels, bottom-left origin
  Vector2 deltaPosition{0.0f};  // pixels moved since the last frame; zero in the frame it began
  TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace engine
