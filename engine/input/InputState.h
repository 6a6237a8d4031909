#pragma once
// What the input devices say in the current frame: touches with phases, mouse buttons and position,
// keys. Built once a frame from the backend's queued events.
//
// Every change of a finger, button or key gets a frame of its own: when a touch goes down and up
// between two frames, this frame reports it began and the next that it ended, so a quick tap is never
// lost. The events that must wait stay queued, in order, for the next frame.

#include <array>
#include <bitset>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class InputState {
 public:
  static constexpr int kMaxTouches = 10;
  static constexpr int kMouseButtons = 3;

  // Starts a new frame: applies the events of `pending` that are due and leaves the others in it.
  void Advance(std::vector<InputEvent>& pending);

  int touchCount() const { return touchCount_; }
  const Touch& touch(int index) const { return touches_[static_cast<size_t>(index)]; }
  // The touch of that finger in this frame, or nullptr.
  const Touch* FindTouch(int fingerId) const;

  bool mouseButton(int button) const { return ValidButton(button) && mouseHeld_[static_cast<size_t>(button)]; }
  bool mouseButtonDown(int button) const { return ValidButton(button) && mouseDown_[static_cast<size_t>(button)]; }
  bool mouseButtonUp(int button) const { return ValidButton(button) && mouseUp_[static_cast<size_t>(button)]; }
  const Vector2& mousePosition() const { return mousePosition_; }
  // Pixels the mouse moved since the last frame.
  const Vector2& mouseDelta() const { return mouseDelta_; }

  bool key(KeyCode key) const { return ValidKey(key) && keyHeld_[Index(key)]; }
  bool keyDown(KeyCode key) const { return ValidKey(key) && keyDown_[Index(key)]; }
  bool keyUp(KeyCode key) const { return ValidKey(key) && keyUp_[Index(key)]; }

  static bool ValidButton(int button) { return button >= 0 && button < kMouseButtons; }
  static bool ValidKey(KeyCode key) { return key > KeyCode::None && key < KeyCode::Count; }

 private:
  static size_t Index(KeyCode key) { return static_cast<size_t>(key); }

  void DropFinishedTouches();
  // Each returns false when the event must wait for the next frame.
  bool ApplyTouch(const InputEvent& event);
  bool ApplyMouseButton(const InputEvent& event);
  bool ApplyKey(const InputEvent& event);
  void SettleTouchPhases();
  Touch* FindLiveTouch(int fingerId);
  bool FingerWaits(int fingerId) const;
  void MarkFingerWaiting(int fingerId);

  std::array<Touch, kMaxTouches> touches_{};
  std::array<Vector2, kMaxTouches> previousPositions_{};
  int touchCount_ = 0;
  // Fingers that already changed phase this frame; their later events wait.
  std::array<int, kMaxTouches * 2> waitingFingers_{};
  int waitingFingerCount_ = 0;

  std::array<bool, kMouseButtons> mouseHeld_{};
  std::array<bool, kMouseButtons> mouseDown_{};
  std::array<bool, kMouseButtons> mouseUp_{};
  std::array<bool, kMouseButtons> mouseButtonWaits_{};
  Vector2 mousePosition_{0.0f};
  Vector2 mouseDelta_{0.0f};

  std::bitset<kKeyCodeCount> keyHeld_;
  std::bitset<kKeyCodeCount> keyDown_;
  std::bitset<kKeyCodeCount> keyUp_;
  std::bitset<kKeyCodeCount> keyWaits_;
};

}  // namespace engine
