/*
 * Translates SDL events into the engine's input events, with positions in bottom-left pixels.
 * HandleEvent sorts by type: mouse, finger and key events are converted here and handed to the
 * base class's Push calls, while the types not listed go to the gamepads, which write into the
 * base's pending events themselves. A finger holds one slot from press to release, tying SDL's
 * pair of ids to the engine's id. Both position conversions use the window size last accepted by
 * SetWindowSize, so it has to be kept current.
 */
#include "engine/input/SdlInputBackend.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// SDL numbers its buttons 1 left, 2 middle, 3 right; the engine 0 left, 1 right, 2 middle.
int EngineButton(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      // Side buttons and the like have no engine number; HandleMouseButton drops a negative
      // result.
      return -1;
  }
}

// Maps by offset within a run, so the letters, digits and F1 to F12 must stay consecutive in
// KeyCode: SDLK_c is SDLK_a + 2 and becomes KeyCode::A + 2. A key without a mapping gives None,
// which HandleKey ignores.
KeyCode EngineKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  }
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    default:
      return KeyCode::None;
  }
}

}  // namespace

// The gamepads keep references to the base's event list and sticks. The base is built before this
// member and destroyed after it, so the references hold for the gamepads' whole life.
SdlInputBackend::SdlInputBackend() : gamepads_(std::make_unique<SdlGamepads>(pendingEvents(), gamepadSticks())) {
  SetMouseActsAsTouch(true);
}

SdlInputBackend::~SdlInputBackend() = default;

void SdlInputBackend::SetWindowSize(int widthPixels, int heightPixels, float pixelsPerPoint) {
  // The negated comparison also turns away a NaN scale, which a plain <= 0 test would let through.
  if (widthPixels <= 0 || heightPixels <= 0 || !(pixelsPerPoint > 0.0f)) {
    Log::Warning("Input: ignored a window size of {} x {} pixels at {} pixels per point", widthPixels, heightPixels,
                 pixelsPerPoint);
    return;
  }
  window_ = {widthPixels, heightPixels};
  pixelsPerPoint_ = pixelsPerPoint;
  windowKnown_ = true;
}

bool SdlInputBackend::windowSize(ScreenSize& size) const {
  // Until a size has been accepted, the caller's value stays untouched; the default window_ still
  // serves the position conversions.
  if (windowKnown_) size = window_;
  return windowKnown_;
}

void SdlInputBackend::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      // Motion SDL made from a finger is passed on too, marked by false as the second argument.
      PushMouseMove(MousePixel(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)),
                    event.motion.which != SDL_TOUCH_MOUSEID);
      break;
    case SDL_MOUSEBUTTONDOWN:
      HandleMouseButton(event, true);
      break;
    case SDL_MOUSEBUTTONUP:
      HandleMouseButton(event, false);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(event);
      break;
    case SDL_KEYDOWN:
      HandleKey(event, true);
      break;
    case SDL_KEYUP:
      HandleKey(event, false);
      break;
    case SDL_WINDOWEVENT:
      // Releases that happen while another window has the focus never reach us: let go of everything.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        PushReleaseAll();
        CancelFingers();
        gamepads_->ReleaseAll();
      }
      break;
    default:
      gamepads_->HandleEvent(event);
      break;
  }
}

void SdlInputBackend::HandleMouseButton(const SDL_Event& event, bool down) {
  // A press SDL made from a finger is no mouse button: the finger already is a touch, and a held
  // button would make a two-finger gesture read as a mouse drag.
  if (event.button.which == SDL_TOUCH_MOUSEID) return;
  const int button = EngineButton(event.button.button);
  if (button < 0) return;
  const Vector2 position = MousePixel(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
  if (down) {
    PushMouseDown(button, position);
  } else {
    PushMouseUp(button, position);
  }
}

void SdlInputBackend::HandleFinger(const SDL_Event& event) {
  const SDL_TouchFingerEvent& finger = event.tfinger;
  if (finger.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's copy of the mouse; the mouse acts as a touch already
  const Vector2 position = FingerPixel(finger.x, finger.y);
  FingerSlot* slot = FindSlot(finger.touchId, finger.fingerId);

  if (event.type == SDL_FINGERDOWN) {
    if (slot != nullptr) {
      // A second press of a finger already tracked counts as a move, so its id gets no second
      // TouchDown before a TouchUp.
      PushTouch(InputEventType::TouchMove, slot->fingerId, position);
      return;
    }
    FingerSlot* openSlot = nullptr;
    for (FingerSlot& candidate : fingers_) {
      if (candidate.fingerId < 0) {
        openSlot = &candidate;
        break;
      }
    }
    // An id is taken only once a slot is free to remember it, otherwise nothing would give it
    // back. A refused finger has no slot, so its later moves and release are ignored below.
    const int id = openSlot != nullptr ? AcquireFingerId() : -1;
    if (id < 0) {
      Log::Warning("Input: no room for another finger; finger {} is ignored", finger.fingerId);
      return;
    }
    *openSlot = {finger.touchId, finger.fingerId, id};
    PushTouch(InputEventType::TouchDown, id, position);
    return;
  }

  if (slot == nullptr) return;  // a finger that went down before we were listening
  if (event.type == SDL_FINGERMOTION) {
    PushTouch(InputEventType::TouchMove, slot->fingerId, position);
    return;
  }
  PushTouch(InputEventType::TouchUp, slot->fingerId, position);
  // The id is read from the slot, so it must be given back before the slot is cleared.
  ReleaseFingerId(slot->fingerId);
  *slot = FingerSlot{};
}

void SdlInputBackend::HandleKey(const SDL_Event& event, bool down) {
  // SDL repeats the press of a held key; only the first one is a change.
  if (event.key.repeat != 0) return;
  const KeyCode key = EngineKey(event.key.keysym.sym);
  if (key == KeyCode::None) return;
  Push(InputEvent::Key(down ? InputEventType::KeyDown : InputEventType::KeyUp, key));
}

// Ends each tracked finger with a TouchCancel and frees its slot, so a release that still arrives
// later finds no slot and is not reported as a second ending.
void SdlInputBackend::CancelFingers() {
  for (FingerSlot& slot : fingers_) {
    if (slot.fingerId < 0) continue;
    PushTouch(InputEventType::TouchCancel, slot.fingerId, {});
    ReleaseFingerId(slot.fingerId);
    slot = FingerSlot{};
  }
}

// Mouse events come in window points, hence the scaling before the flip. At 2 pixels per point and
// 1440 pixels of height, y = 10 gives 1439 - 20 = 1419.
Vector2 SdlInputBackend::MousePixel(float x, float y) const {
  return {x * pixelsPerPoint_, static_cast<float>(window_.height - 1) - y * pixelsPerPoint_};
}

// Normalised coordinates need no point scale. In a window 720 pixels high, v = 0 (top) gives 719
// and v = 1 gives 0.
Vector2 SdlInputBackend::FingerPixel(float u, float v) const {
  return {u * static_cast<float>(window_.width - 1), (1.0f - v) * static_cast<float>(window_.height - 1)};
}

SdlInputBackend::FingerSlot* SdlInputBackend::FindSlot(int64_t touchId, int64_t sdlFinger) {
  for (FingerSlot& slot : fingers_) {
    // The free-slot test is needed because a cleared slot holds 0 for both SDL ids, which a real
    // finger could match. Both ids are compared since a finger id is tied to its touch device.
    if (slot.fingerId >= 0 && slot.touchId == touchId && slot.sdlFinger == sdlFinger) return &slot;
  }
  return nullptr;
}

}  // namespace engine
