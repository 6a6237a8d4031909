#pragma once
// The current frame's input, for game code. Positions are pixels with the origin at the bottom-left
// of the screen and y up. Mouse buttons: 0 left (primary), 1 right, 2 middle.

#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/GamepadSticks.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class InputSystem;
class ScriptedInput;

namespace Input {
int touchCount();
// Touches in the order their fingers went down. An index out of range logs an error and gives a
// cancelled touch with finger id -1.
Touch GetTouch(int index);

bool GetMouseButton(int button);      // held
bool GetMouseButtonDown(int button);  // went down this frame
bool GetMouseButtonUp(int button);    // went up this frame
Vector2 mousePosition();

// "Mouse X", "Mouse Y", "Horizontal", "Vertical"; see InputSystem::Axis.
float GetAxis(std::string_view name);

bool GetKey(KeyCode key);      // held
bool GetKeyDown(KeyCode key);  // went down this frame
bool GetKeyUp(KeyCode key);    // went up this frame

// The gamepad's sticks and triggers this frame (all 0 with none plugged in).
const GamepadSticks& gamepad();

// The current engine's input system, created with scripted input on first use.
InputSystem& System();
// Its scripted backend; logs an error and aborts when another backend is in use (a setup fault).
ScriptedInput& Scripted();
}  // namespace Input

// The size of the screen (the window) in pixels; 1280 x 720 until the window or a test sets it.
namespace Screen {
int width();
int height();
void SetSize(int width, int height);
}  // namespace Screen

}  // namespace engine
