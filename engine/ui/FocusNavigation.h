#pragma once
// Where keyboard focus goes: from one button to the nearest usable button in a direction, among the
// buttons on the screen canvases (menus and the HUD; world-space panels are left to touches).

#include "engine/core/Math.h"

namespace engine::ui {

class Button;
class UiSystem;

// The usable button nearest to `from` in `direction` (a unit step: right, left, up or down), judged
// by the centres of their rectangles: only those more that way than to the side, a sideways offset
// counting twice; nullptr when there is none.
// Without `from`: the first usable button in draw order.
Button* FindFocusTarget(UiSystem& ui, const Button* from, const Vector2& direction);

// The usable button after `from` in draw order (before it when not `forward`), going round at the
// ends; the first (or last) one when `from` is none or no longer among them; nullptr when none is usable.
Button* FindNextInOrder(UiSystem& ui, const Button* from, bool forward);

}  // namespace engine::ui
