#pragma once
// Input from SDL2. It pumps nothing itself: the window code hands it every event it polls and tells
// it the window's size in pixels. SDL's coordinates (top-left origin, y down) become the engine's
// (bottom-left origin, y up): a mouse pixel (x, y) reads (x, height - 1 - y), a finger at the
// normalised (u, v) reads (u × (width - 1), (1 - v) × (height - 1)).
//
// The left mouse button also acts as a touch, as on the phone. SDL's own copies are recognised so
// nothing is reported twice: finger events made from the mouse are dropped; mouse presses made from a
// finger are dropped (no button is held by a finger), while mouse motion made from the first finger
// still moves the mouse pointer, so the "Mouse X" and "Mouse Y" axes follow a one-finger drag.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/input/InputBackend.h"
#include "engine/input/SdlGamepads.h"

union SDL_Event;

namespace engine {

class SdlInputBackend : public InputBackend {
 public:
  SdlInputBackend();
  ~SdlInputBackend() override;

  void HandleEvent(const SDL_Event& event);
  // `pixelsPerPoint` is the drawable size over the window size (2 on a doubled high-density display).
  void SetWindowSize(int widthPixels, int heightPixels, float pixelsPerPoint = 1.0f);
  bool windowSize(ScreenSize& size) const override;

 private:
  struct FingerSlot {
    int64_t touchId = 0;
    int64_t sdlFinger = 0;
    int fingerId = -1;  // -1: the slot is free
  };

  void HandleMouseButton(const SDL_Event& event, bool down);
  void HandleFinger(const SDL_Event& event);
  void HandleKey(const SDL_Event& event, bool down);
  void CancelFingers();
  Vector2 MousePixel(float x, float y) const;
  Vector2 FingerPixel(float u, float v) const;
  FingerSlot* FindSlot(int64_t touchId, int64_t sdlFinger);

  ScreenSize window_{1280, 720};
  bool windowKnown_ = false;
  float pixelsPerPoint_ = 1.0f;
  std::array<FingerSlot, 10> fingers_{};
  std::unique_ptr<SdlGamepads> gamepads_;
};

}  // namespace engine
