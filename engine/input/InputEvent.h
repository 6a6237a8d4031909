#pragma once
// A raw input event as a backend reports it, already in the engine's screen coordinates
// (pixels, bottom-left origin, y up). The frame turns queued events into touches, buttons and keys.

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class InputEventType {
  TouchDown,
  TouchMove,
  TouchUp,
  TouchCancel,
  MouseDown,  // code: button, 0 left, 1 right, 2 middle
  MouseUp,
  MouseMove,
  KeyDown,  // code: a KeyCode
  KeyUp,
};

struct InputEvent {
  InputEventType type = InputEventType::MouseMove;
  int code = 0;  // finger id, mouse button or key code, by type
  Vector2 position{0.0f};

  static InputEvent Key(InputEventType type, KeyCode key) { return {type, static_cast<int>(key), {}}; }
};

}  // namespace engine
