#pragma once
// The root of an interface: everything below it with a RectTransform is laid out on it.
//
// A screen canvas covers the screen. With `scaleWithScreenSize` its units are reference pixels: it is
// laid out as if the screen were `referenceResolution`, scaled by the screen's width (match 0), its
// height (match 1) or a geometric blend between them (as a phone game's interface keeps its size
// across screens). A world-space canvas is a panel in the 3D scene: its own RectTransform gives its
// size in canvas units and its transform places, turns and scales it (its local x right, y up).

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

enum class RenderMode { ScreenSpace, WorldSpace };

// A ray from the camera through a screen point (pixels, bottom-left origin), in world space.
using ScreenRayFunction = std::function<bool(const Vector2& screenPoint, Vector3& origin, Vector3& direction)>;

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpace;
  // Screen canvases with a higher order are drawn later, on top; equal orders by the order enabled.
  int sortingOrder = 0;
  bool scaleWithScreenSize = true;
  Vector2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
  // The player's interface size on a scaled screen canvas: 1.2 draws everything a fifth larger, so
  // centred panels grow while elements anchored to the edges stay at them. Kept within [0.5, 2];
  // a value that is not a number counts as 1.
  float interfaceScale = 1.0f;

  // Screen pixels per canvas unit on a screen canvas; 1 on a world-space canvas.
  float scaleFactor() const;
  // The canvas's own rectangle and the mapping from its units into canvas space.
  RectPlacement rootPlacement() const;
  // Where a screen point falls on the canvas, in canvas space. World-space canvases need the ray
  // through the point; false when the ray misses the canvas's plane.
  bool ScreenToCanvasPoint(const Vector2& screenPoint, const ScreenRayFunction& screenPointToRay, Vector2& out) const;
  // A point of canvas space in world space (on a screen canvas: screen pixels, z 0).
  Vector3 CanvasToWorld(const Vector2& canvasPoint) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool registered_ = false;
};

}  // namespace engine::ui
