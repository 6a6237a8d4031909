#pragma once
// The input area in the frame: at the start of each frame it turns the backend's queued events into
// the frame's touches, buttons, keys and axes, and follows the window's size. Game code reads it
// through engine::Input and engine::Screen.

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

  InputBackend& backend() { return *backend_; }
  // The scripted backend, or nullptr when another one is in use.
  ScriptedInput* scripted() { return scripted_; }
  const InputState& state() const { return state_; }
  // The gamepad's sticks and triggers for this frame.
  const GamepadSticks& gamepad() const { return gamepad_; }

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
  InputState state_;
  GamepadSticks gamepad_;
  uint64_t frameRead_ = 0;
  ScreenSize screen_{kDefaultScreenWidth, kDefaultScreenHeight};
  std::vector<std::string> unknownAxes_;  // logged once each
};

}  // namespace engine
