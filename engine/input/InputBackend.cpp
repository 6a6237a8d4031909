/*
 * Turns mouse actions into queued events and, for the left button, into a matching touch. The
 * touch takes its finger id from the bit mask that also serves a backend's own fingers, and
 * mouseFinger_ keeps it from press to release so that every event of one drag carries the same id.
 * Nothing is applied here; events are only appended for the frame to consume.
 */
#include "engine/input/InputBackend.h"

namespace engine {

void InputBackend::PushMouseDown(int button, const Vector2& position, bool mayActAsTouch) {
  // The frame takes the pointer's position from move events alone, so the move must come before
  // the button change.
  Push({InputEventType::MouseMove, 0, position});
  Push({InputEventType::MouseDown, button, position});
  if (button != 0 || !mouseActsAsTouch_ || !mayActAsTouch || mouseFinger_ >= 0) return;
  mouseFinger_ = AcquireFingerId();
  if (mouseFinger_ >= 0) PushTouch(InputEventType::TouchDown, mouseFinger_, position);
}

void InputBackend::PushMouseUp(int button, const Vector2& position, bool mayActAsTouch) {
  Push({InputEventType::MouseMove, 0, position});
  Push({InputEventType::MouseUp, button, position});
  // The mouse's touch ends with the button even when the mirroring was switched off meanwhile.
  if (button != 0 || mouseFinger_ < 0 || !mayActAsTouch) return;
  PushTouch(InputEventType::TouchUp, mouseFinger_, position);
  ReleaseFingerId(mouseFinger_);
  mouseFinger_ = -1;
}

void InputBackend::PushMouseMove(const Vector2& position, bool mayActAsTouch) {
  Push({InputEventType::MouseMove, 0, position});
  if (mouseFinger_ >= 0 && mayActAsTouch) PushTouch(InputEventType::TouchMove, mouseFinger_, position);
}

void InputBackend::PushReleaseAll() {
  // The frame ignores the release of anything not held.
  for (int key = 1; key < kKeyCodeCount; ++key) Push(InputEvent::Key(InputEventType::KeyUp, static_cast<KeyCode>(key)));
  for (int button = 0; button < 3; ++button) Push({InputEventType::MouseUp, button, {}});
  if (mouseFinger_ < 0) return;
  // The empty position does no harm: a cancelled touch keeps the place it last had.
  PushTouch(InputEventType::TouchCancel, mouseFinger_, {});
  ReleaseFingerId(mouseFinger_);
  mouseFinger_ = -1;
}

int InputBackend::AcquireFingerId() {
  // With ids 0 and 1 taken the mask is 0b011, so id 2 is returned and the mask becomes 0b111.
  for (int id = 0; id < 32; ++id) {
    const uint32_t bit = 1u << id;
    if ((fingersInUse_ & bit) == 0) {
      fingersInUse_ |= bit;
      return id;
    }
  }
  return -1;
}

void InputBackend::ReleaseFingerId(int fingerId) {
  // The range check keeps the shift valid and makes releasing -1 do nothing.
  if (fingerId >= 0 && fingerId < 32) fingersInUse_ &= ~(1u << fingerId);
}

}  // namespace engine
