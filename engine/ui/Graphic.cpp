/*
 * Works out the drawn colour and rectangle from the hierarchy on each call, so changes to groups
 * or layout show without a refresh.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

Color Graphic::drawColor() const {
  Color result = color;
  result.a *= CanvasGroups::Alpha(gameObject());
  return result;
}

Rect Graphic::canvasRect() const {
  RectPlacement placement;
  return ResolvePlacement(gameObject(), placement) ? placement.InCanvas() : Rect{};
}

}  // namespace engine::ui
