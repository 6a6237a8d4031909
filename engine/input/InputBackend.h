#pragma once
// Where the frame's input comes from. A backend queues events as its device reports them; the input
// system turns the queue into the frame's state at the start of each frame.
//
// With `mouseActsAsTouch` the left mouse button also drives a touch, as the finger would on a phone:
// it begins on press, moves while dragging, stays stationary while still and ends on release.

#include <cstdint>
#include <vector>

#include "engine/input/GamepadSticks.h"
#include "engine/input/InputEvent.h"

namespace engine {

struct ScreenSize {
  int width = 0;   // pixels
  int height = 0;  // pixels
};

class InputBackend {
 public:
  virtual ~InputBackend() = default;

  // Events not yet handed to a frame, oldest first.
  std::vector<InputEvent>& pendingEvents() { return pending_; }
  // The gamepad's sticks and triggers as they are now (its buttons arrive as key events).
  GamepadSticks& gamepadSticks() { return gamepadSticks_; }
  // The window's size when the backend knows it; the screen size follows it each frame.
  virtual bool windowSize(ScreenSize& size) const {
    (void)size;
    return false;
  }

  bool mouseActsAsTouch() const { return mouseActsAsTouch_; }
  void SetMouseActsAsTouch(bool actsAsTouch) { mouseActsAsTouch_ = actsAsTouch; }

 protected:
  InputBackend() { pending_.reserve(64); }

  void Push(const InputEvent& event) { pending_.push_back(event); }
  // Mouse events, mirrored to the mouse's touch when the mouse acts as a touch and `mayActAsTouch`.
  void PushMouseDown(int button, const Vector2& position, bool mayActAsTouch = true);
  void PushMouseUp(int button, const Vector2& position, bool mayActAsTouch = true);
  void PushMouseMove(const Vector2& position, bool mayActAsTouch = true);
  // Touches of fingers the backend tracks itself; ids are shared with the mouse's touch.
  void PushTouch(InputEventType type, int fingerId, const Vector2& position) { Push({type, fingerId, position}); }

  // Lifts every key and mouse button and cancels the mouse's touch (the window lost the focus).
  void PushReleaseAll();

  // The lowest finger id not in use, or -1 when every id up to 31 is taken.
  int AcquireFingerId();
  void ReleaseFingerId(int fingerId);

 private:
  std::vector<InputEvent> pending_;
  GamepadSticks gamepadSticks_;
  bool mouseActsAsTouch_ = false;
  int mouseFinger_ = -1;  // the finger id of the mouse's touch while the left button is down
  uint32_t fingersInUse_ = 0;
};

}  // namespace engine
