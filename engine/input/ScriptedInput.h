#pragma once
// Input told frame by frame by a test or the autoplay player: what is queued before a frame is what
// that frame reports (a change that would hide another of the same finger, button or key is reported
// in the next frame). Positions are pixels with the origin at the bottom-left.

#include "engine/input/InputBackend.h"

namespace engine {

class ScriptedInput : public InputBackend {
 public:
  void TouchBegan(int fingerId, const Vector2& position) { PushTouch(InputEventType::TouchDown, fingerId, position); }
  void TouchMoved(int fingerId, const Vector2& position) { PushTouch(InputEventType::TouchMove, fingerId, position); }
  void TouchEnded(int fingerId, const Vector2& position) { PushTouch(InputEventType::TouchUp, fingerId, position); }
  void TouchCanceled(int fingerId) { PushTouch(InputEventType::TouchCancel, fingerId, {}); }
  // Down this frame, up the next, at one place.
  void Tap(int fingerId, const Vector2& position) {
    TouchBegan(fingerId, position);
    TouchEnded(fingerId, position);
  }

  // Buttons: 0 left, 1 right, 2 middle. The position also moves the mouse there.
  void MouseDown(int button, const Vector2& position) { PushMouseDown(button, position); }
  void MouseUp(int button, const Vector2& position) { PushMouseUp(button, position); }
  void MouseMove(const Vector2& position) { PushMouseMove(position); }

  void KeyDown(KeyCode key) { Push(InputEvent::Key(InputEventType::KeyDown, key)); }
  void KeyUp(KeyCode key) { Push(InputEvent::Key(InputEventType::KeyUp, key)); }
  // Down this frame, up the next.
  void KeyPress(KeyCode key) {
    KeyDown(key);
    KeyUp(key);
  }
};

}  // namespace engine
