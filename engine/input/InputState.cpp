/*
 * Builds one frame's input out of a queue of raw events. Advance clears what belonged to the last
 * frame, applies each event or keeps it queued, then works out touch movement and phases. A
 * finger, button or key that has changed is marked as waiting, and its later events are refused
 * until the next Advance clears the marks. Events that can never apply count as applied, so they
 * leave the queue.
 */
#include "engine/input/InputState.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void InputState::Advance(std::vector<InputEvent>& pending) {
  // Ended and cancelled touches stay listed for the frame that reports them. They must go before
  // the loop below, which would turn them back into stationary ones.
  DropFinishedTouches();
  for (int i = 0; i < touchCount_; ++i) {
    // Copied after the list has closed up, so that both arrays use the same index for the same
    // touch.
    previousPositions_[static_cast<size_t>(i)] = touches_[static_cast<size_t>(i)].position;
    touches_[static_cast<size_t>(i)].phase = TouchPhase::Stationary;
  }
  waitingFingerCount_ = 0;
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  mouseButtonWaits_.fill(false);
  keyDown_.reset();
  keyUp_.reset();
  keyWaits_.reset();
  const Vector2 previousMouse = mousePosition_;

  // Due events are applied in order; the others keep their order at the front of the queue.
  size_t kept = 0;
  // The queue is compacted in place: `kept` never passes the event being read, so no unread event
  // is overwritten. Down, up, down of one key applies the first down and leaves up, down; the
  // sequence takes three frames.
  for (const InputEvent& event : pending) {
    bool applied = true;
    switch (event.type) {
      case InputEventType::TouchDown:
      case InputEventType::TouchMove:
      case InputEventType::TouchUp:
      case InputEventType::TouchCancel:
        applied = ApplyTouch(event);
        break;
      case InputEventType::MouseDown:
      case InputEventType::MouseUp:
        applied = ApplyMouseButton(event);
        break;
      case InputEventType::MouseMove:
        // Moves never wait, so the position is the newest one even when a button event from the
        // same moment is held back.
        mousePosition_ = event.position;
        break;
      case InputEventType::KeyDown:
      case InputEventType::KeyUp:
        applied = ApplyKey(event);
        break;
    }
    if (!applied) pending[kept++] = event;
  }
  pending.resize(kept);

  SettleTouchPhases();
  mouseDelta_ = mousePosition_ - previousMouse;
}

const Touch* InputState::FindTouch(int fingerId) const {
  for (int i = 0; i < touchCount_; ++i) {
    if (touches_[static_cast<size_t>(i)].fingerId == fingerId) return &touches_[static_cast<size_t>(i)];
  }
  return nullptr;
}

void InputState::DropFinishedTouches() {
  int kept = 0;
  for (int i = 0; i < touchCount_; ++i) {
    const Touch& touch = touches_[static_cast<size_t>(i)];
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) continue;
    touches_[static_cast<size_t>(kept++)] = touch;
  }
  touchCount_ = kept;
}

bool InputState::ApplyTouch(const InputEvent& event) {
  const int finger = event.code;
  // Moves wait as well, so a finger's events keep their order: in a tap, the down applies now and
  // the up stays queued for the next frame.
  if (FingerWaits(finger)) return false;
  Touch* touch = FindLiveTouch(finger);

  if (event.type == InputEventType::TouchDown) {
    if (touch != nullptr) {  // a second down for a finger already down reads as a move
      touch->position = event.position;
      return true;
    }
    // Touches that ended this frame still fill their slots until the next Advance. A finger
    // ignored here has no entry, so its later moves and lift are dropped too.
    if (touchCount_ == kMaxTouches) {
      Log::Warning("Input: more than {} fingers down; finger {} is ignored", kMaxTouches, finger);
      return true;
    }
    const auto index = static_cast<size_t>(touchCount_++);
    touches_[index] = Touch{finger, event.position, Vector2{0.0f}, TouchPhase::Began};
    previousPositions_[index] = event.position;
    MarkFingerWaiting(finger);
    return true;
  }

  if (touch == nullptr) return true;  // a move or lift of a finger we never saw go down
  if (event.type == InputEventType::TouchMove) {
    touch->position = event.position;
    return true;
  }
  if (event.type == InputEventType::TouchUp) {
    touch->position = event.position;
    touch->phase = TouchPhase::Ended;
  } else {
    touch->phase = TouchPhase::Canceled;
  }
  MarkFingerWaiting(finger);
  return true;
}

bool InputState::ApplyMouseButton(const InputEvent& event) {
  // Returning false for an unknown button would leave its event in the queue for good.
  if (!ValidButton(event.code)) return true;
  const auto button = static_cast<size_t>(event.code);
  if (mouseButtonWaits_[button]) return false;
  const bool down = event.type == InputEventType::MouseDown;
  // Leaves before the button is marked, so a repeated press does not delay the real release that
  // follows it.
  if (mouseHeld_[button] == down) return true;  // no change
  mouseHeld_[button] = down;
  (down ? mouseDown_ : mouseUp_)[button] = true;
  mouseButtonWaits_[button] = true;
  return true;
}

bool InputState::ApplyKey(const InputEvent& event) {
  const auto key = static_cast<KeyCode>(event.code);
  if (!ValidKey(key)) return true;
  const size_t index = Index(key);
  if (keyWaits_[index]) return false;
  const bool down = event.type == InputEventType::KeyDown;
  if (keyHeld_[index] == down) return true;  // a repeat, or a release of a key not held
  keyHeld_[index] = down;
  (down ? keyDown_ : keyUp_)[index] = true;
  keyWaits_[index] = true;
  return true;
}

void InputState::SettleTouchPhases() {
  for (int i = 0; i < touchCount_; ++i) {
    Touch& touch = touches_[static_cast<size_t>(i)];
    // A new touch keeps its zero delta. An ended or cancelled one gets its last movement but keeps
    // its phase. A touch that goes from (10, 10) to (15, 10) gets delta (5, 0) and Moved; if it
    // returns to (10, 10) within the frame it stays Stationary.
    if (touch.phase == TouchPhase::Began) continue;
    touch.deltaPosition = touch.position - previousPositions_[static_cast<size_t>(i)];
    if (touch.phase == TouchPhase::Stationary && touch.deltaPosition != Vector2{0.0f}) {
      touch.phase = TouchPhase::Moved;
    }
  }
}

Touch* InputState::FindLiveTouch(int fingerId) {
  // Casting the const away is valid because this method is called on a non-const object. A finger
  // that ended this frame is still found here, but ApplyTouch turns its events away first.
  return const_cast<Touch*>(static_cast<const InputState&>(*this).FindTouch(fingerId));
}

bool InputState::FingerWaits(int fingerId) const {
  // Only the first waitingFingerCount_ entries count; those behind them are left over from earlier
  // frames.
  const auto end = waitingFingers_.begin() + waitingFingerCount_;
  return std::find(waitingFingers_.begin(), end, fingerId) != end;
}

void InputState::MarkFingerWaiting(int fingerId) {
  // A listed touch is marked at most once a frame and at most 10 are listed, so the 20 places
  // suffice.
  if (waitingFingerCount_ < static_cast<int>(waitingFingers_.size())) {
    waitingFingers_[static_cast<size_t>(waitingFingerCount_++)] = fingerId;
  }
}

}  // namespace engine
