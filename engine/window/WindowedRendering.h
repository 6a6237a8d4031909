#pragma once
// Gives a headless engine a window, SDL input and the OpenGL renderer. Call it before anything uses
// input, so that the input system is made with the window's backend.

#include "engine/window/Window.h"

namespace engine {

class Engine;

// Opens the window and makes the engine draw into it from the next frame on. False when no window can
// be opened (logged once); the engine then stays headless and the game goes on.
bool AttachWindow(Engine& engine, const WindowOptions& options);

}  // namespace engine
