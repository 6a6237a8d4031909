/*
 * Runs the input step of a frame: it takes over the window's size, shows the queue to the hook,
 * lets the state consume it and copies the gamepad's sticks. Everything read afterwards, axes
 * included, comes from that result until the next frame. A missing backend is replaced by a
 * scripted one, so backend_ is set once construction is done.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"

namespace engine {

// gameState() and gamepad() return these by reference while game input is held, so they need
// static storage.
const InputState InputSystem::kNoInput{};
const GamepadSticks InputSystem::kSticksAtRest{};

InputSystem::InputSystem() : InputSystem(std::make_unique<ScriptedInput>()) {}

InputSystem::InputSystem(std::unique_ptr<InputBackend> backend) : backend_(std::move(backend)) {
  if (!backend_) {
    Log::Error("Input: no backend given; using scripted input");
    backend_ = std::make_unique<ScriptedInput>();
  }
  // Done after the fallback, so it also finds the scripted backend created there; any other
  // backend gives nullptr.
  scripted_ = dynamic_cast<ScriptedInput*>(backend_.get());
}

void InputSystem::OnFrameBegin() { ReadFrame(); }

void InputSystem::ReadFrame() {
  const uint64_t frame = Engine::Current().time().frameCount();
  if (frame == frameRead_) return;
  // Marked before the hook runs, so a call to ReadFrame from inside the hook returns at once.
  frameRead_ = frame;
  ScreenSize window;
  if (backend_->windowSize(window)) screen_ = window;
  std::vector<InputEvent>& pending = backend_->pendingEvents();
  // With 2 events left over and 3 new ones, the hook gets 5 and firstNew is 2. The min keeps that
  // index within a queue that has been shortened since the last frame.
  if (frameEventsHook_) frameEventsHook_(frame, pending, std::min(eventsWaiting_, pending.size()));
  state_.Advance(pending);
  eventsWaiting_ = pending.size();
  gamepad_ = backend_->gamepadSticks();
}

float InputSystem::Axis(std::string_view name) {
  // A move of 30 pixels to the right reads 3.0.
  if (name == "Mouse X") return gameState().mouseDelta().x * kMouseAxisSensitivity;
  if (name == "Mouse Y") return gameState().mouseDelta().y * kMouseAxisSensitivity;
  if (name == "Horizontal") return KeyAxis(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
  if (name == "Vertical") return KeyAxis(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
  if (std::find(unknownAxes_.begin(), unknownAxes_.end(), name) == unknownAxes_.end()) {
    unknownAxes_.emplace_back(name);
    Log::Error("Input: there is no axis named \"{}\"; it reads 0", name);
  }
  return 0.0f;
}

void InputSystem::SetScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Warning("Input: ignored a screen size of {} x {} pixels", width, height);
    return;
  }
  screen_ = {width, height};
}

float InputSystem::KeyAxis(KeyCode negative, KeyCode negativeAlt, KeyCode positive, KeyCode positiveAlt) const {
  const InputState& keys = gameState();
  // Opposite keys cancel to 0, while both keys of one side, such as A and the left arrow, still
  // give -1.
  float value = 0.0f;
  if (keys.key(negative) || keys.key(negativeAlt)) value -= 1.0f;
  if (keys.key(positive) || keys.key(positiveAlt)) value += 1.0f;
  return value;
}

}  // namespace engine
