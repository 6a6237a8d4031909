#pragma once
// An interface element that is drawn: it has a colour and can stop touches (when `raycastTarget`).

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class Graphic : public Component {
 public:
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  // Whether touches on the element count as touches on the interface (and stop there).
  bool raycastTarget = true;

  void SetColor(const Color& newColor) { color = newColor; }
  void SetAlpha(float alpha) { color.a = alpha; }

  // The colour to draw with: the element's own, its alpha times the opacity of the groups above it.
  Color drawColor() const;
  // The element's rectangle in its canvas's space; empty when it is under no canvas.
  Rect canvasRect() const;
};

}  // namespace engine::ui
