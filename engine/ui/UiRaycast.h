#pragma once
// Hit tests of screen points against the enabled canvases' elements, topmost first.

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

class UiSystem;

// The topmost element under the point, or nullptr.
GameObject* RaycastTopmost(UiSystem& ui, const Vector2& screenPoint, const ScreenRayFunction& screenPointToRay);
// Every element under the point, topmost first, appended to `hits`.
void RaycastAll(UiSystem& ui, const Vector2& screenPoint, const ScreenRayFunction& screenPointToRay,
                std::vector<GameObject*>& hits);

}  // namespace engine::ui
