#pragma once
// The size of the drawing surface in pixels lives with the input system, which needs it for touch
// coordinates: engine::Screen::width(), height() and SetSize() are declared in engine/input/Input.h.
// The window (or a test) sets it; 1280 x 720 until then. (Changed by the lead to avoid a second
// definition of engine::Screen; include this header or engine/input/Input.h.)

#include "engine/input/Input.h"
