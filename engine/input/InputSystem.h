#pragma once
// The input area in the frame: at the start of each frame it turns the backend's queued events into
// the frame's touches, buttons, keys and axes, and follows the window's size. Game code reads it
// through engine::Input and engine::Screen.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputState.h"

namespace engine {

class ScriptedInput;

class InputSystem : public EngineSystem {
 public:
  static constexpr int kDefaultScreenWidth = 1280;
  static constexpr int kDefaultScreenHeight = 720;
  // "Mouse X" and "Mouse Y" read this much per pixel the pointer moved this frame.
  static constexpr float kMouseAxisSensitivity = 0.1f;

  // With no backend given, input is scripted (tests, headless runs, the autoplay player).
  InputSystem();
  explicit InputSystem(std::unique_ptr<InputBackend> backend);

  void OnFrameBegin() override;
  // Reads the frame's input once; later calls in the same frame do nothing. Areas that act on input
  // at the start of the frame call it so they never see the last frame's input.
  void ReadFrame();

  // Sees each frame's events just before the frame applies them: `pending` starts with the events
  // still waiting from earlier frames and, from `firstNew` on, holds those the backend queued since.
  // A recording keeps the new ones; a replay puts its own in their place.
  using FrameEventsHook = std::function<void(uint64_t frame, std::vector<InputEvent>& pending, size_t firstNew)>;
  void SetFrameEventsHook(FrameEventsHook hook) { frameEventsHook_ = std::move(hook); }

  InputBackend& backend() { return *backend_; }
  // The scripted backend, or nullptr when another one is in use.
  ScriptedInput* scripted() { return scripted_; }
  const InputState& state() const { return state_; }
  // While held (a full-screen advertisement is up) engine::Input gives the game no touches, buttons,
  // keys or pointer movement; the pointer's position still follows it. `state()` still reads
  // everything, for the interface's event systems and the advertisement's own close control.
  void HoldGameInput(bool held) { gameInputHeld_ = held; }
  bool gameInputHeld() const { return gameInputHeld_; }
  // What the game reads this frame: the state, or nothing while game input is held.
  const InputState& gameState() const { return gameInputHeld_ ? kNoInput : state_; }
  // The gamepad's sticks and triggers for this frame (at rest while game input is held).
  const GamepadSticks& gamepad() const { return gameInputHeld_ ? kSticksAtRest : gamepad_; }

  // A named axis: "Mouse X", "Mouse Y" (pointer movement), "Horizontal", "Vertical" (arrow keys and
  // WASD, -1 to 1). An unknown name logs an error once and reads 0.
  float Axis(std::string_view name);

  int screenWidth() const { return screen_.width; }
  int screenHeight() const { return screen_.height; }
  void SetScreenSize(int width, int height);

 private:
  float KeyAxis(KeyCode negative, KeyCode negativeAlt, KeyCode positive, KeyCode positiveAlt) const;

  std::unique_ptr<InputBackend> backend_;
  ScriptedInput* scripted_ = nullptr;
  static const InputState kNoInput;
  static const GamepadSticks kSticksAtRest;
  InputState state_;
  bool gameInputHeld_ = false;
  GamepadSticks gamepad_;
  uint64_t frameRead_ = 0;
  FrameEventsHook frameEventsHook_;
  size_t eventsWaiting_ = 0;  // left queued by the last frame, at the front of the backend's queue
  ScreenSize screen_{kDefaultScreenWidth, kDefaultScreenHeight};
  std::vector<std::string> unknownAxes_;  // logged once each
};

}  // namespace engine
