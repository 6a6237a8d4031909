/*
 * Forwards the game's input questions to the input system of the current engine, which is looked
 * up again on each call. Touches, buttons and keys come from the system's gameState(), which is
 * empty while game input is held, whereas the mouse position comes from state() and so keeps
 * following the pointer. Screen reads and sets its size on the same system.
 */
#include "engine/input/Input.h"

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

namespace engine {
namespace Input {

InputSystem& System() { return Engine::Current().GetOrAddSystem<InputSystem>(); }

ScriptedInput& Scripted() {
  ScriptedInput* scripted = System().scripted();
  // The caller gets a reference, which cannot say "none", so a missing scripted backend has to
  // stop here.
  if (scripted == nullptr) {
    Log::Error("Input: scripted input was asked for while another input backend is in use");
    std::abort();
  }
  return *scripted;
}

int touchCount() { return System().gameState().touchCount(); }

Touch GetTouch(int index) {
  const InputState& state = System().gameState();
  // InputState::touch indexes its array unchecked, so the range is tested first: with 2 touches
  // down, 0 and 1 pass and 2 logs.
  if (index < 0 || index >= state.touchCount()) {
    Log::Error("Input: touch {} asked for while {} touches are down", index, state.touchCount());
    return Touch{};
  }
  return state.touch(index);
}

bool GetMouseButton(int button) { return System().gameState().mouseButton(button); }
bool GetMouseButtonDown(int button) { return System().gameState().mouseButtonDown(button); }
bool GetMouseButtonUp(int button) { return System().gameState().mouseButtonUp(button); }
Vector2 mousePosition() { return System().state().mousePosition(); }

float GetAxis(std::string_view name) { return System().Axis(name); }

bool GetKey(KeyCode key) { return System().gameState().key(key); }
bool GetKeyDown(KeyCode key) { return System().gameState().keyDown(key); }
bool GetKeyUp(KeyCode key) { return System().gameState().keyUp(key); }

const GamepadSticks& gamepad() { return System().gamepad(); }

}  // namespace Input

namespace Screen {
int width() { return Input::System().screenWidth(); }
int height() { return Input::System().screenHeight(); }
void SetSize(int width, int height) { Input::System().SetScreenSize(width, height); }
}  // namespace Screen

}  // namespace engine
