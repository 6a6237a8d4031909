#pragma once
// A gamepad's analogue controls as the frame reads them: both sticks (x right, y up, each -1 to 1,
// with the dead zone around the centre already taken out) and both triggers (0 released to 1 pulled).

#include "engine/core/Math.h"

namespace engine {

struct GamepadSticks {
  bool connected = false;  // at least one gamepad is plugged in
  Vector2 left{0.0f};
  Vector2 right{0.0f};
  float leftTrigger = 0.0f;
  float rightTrigger = 0.0f;
};

}  // namespace engine
