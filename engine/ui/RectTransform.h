#pragma once
// The rectangle of an interface element, laid out inside its parent's rectangle.
//
// Anchors are fractions of the parent's rectangle (0,0 its lower-left, 1,1 its upper-right). With
// both anchors at one point the element keeps its size (`sizeDelta`); with them apart it stretches,
// and `sizeDelta` is added to the stretched size. `anchoredPosition` is where the pivot sits, from
// the point between the anchors that the pivot names. The object's local scale scales the element
// (and everything below it) about its pivot; its rotation is not applied. Units are those of the
// canvas: reference pixels on a screen canvas. An object without a RectTransform fills its parent.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

#include <array>

namespace engine::ui {

class Canvas;

// Where an element lies: its rectangle in its own units (origin at its pivot) and how those units
// map into its canvas's space (screen pixels for a screen canvas; the canvas object's own plane, in
// canvas units, for a world-space canvas). Below a RectMask the element is shown, and touched, only
// inside `clip`, the masks' rectangles intersected, in canvas space.
struct RectPlacement {
  Rect local;
  Vector2 origin{0.0f};  // the element's pivot in canvas space
  Vector2 scale{1.0f};   // canvas-space units per element unit
  Canvas* canvas = nullptr;
  bool clipped = false;
  Rect clip;

  Rect InCanvas() const { return Rect::FromCorners(ToCanvas(local.min()), ToCanvas(local.max())); }
  Vector2 ToCanvas(const Vector2& point) const { return origin + scale * point; }
  // Whether a point of canvas space is inside every mask above.
  bool Shows(const Vector2& canvasPoint) const { return !clipped || clip.Contains(canvasPoint); }
};

class RectTransform : public Component {
 public:
  // Every interface element has one, so its floats are offered to animation clips from here.
  RectTransform();

  const Vector2& anchorMin() const { return anchorMin_; }
  const Vector2& anchorMax() const { return anchorMax_; }
  const Vector2& pivot() const { return pivot_; }
  const Vector2& anchoredPosition() const { return anchoredPosition_; }
  const Vector2& sizeDelta() const { return sizeDelta_; }
  Vector3 localScale() const;
  void SetAnchorMin(const Vector2& anchor) { anchorMin_ = anchor; }
  void SetAnchorMax(const Vector2& anchor) { anchorMax_ = anchor; }
  void SetAnchors(const Vector2& min, const Vector2& max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  void SetPivot(const Vector2& pivot) { pivot_ = pivot; }
  void SetAnchoredPosition(const Vector2& position) { anchoredPosition_ = position; }
  void SetSizeDelta(const Vector2& size) { sizeDelta_ = size; }
  void SetLocalScale(const Vector3& scale);

  // The element's rectangle in its own units, origin at its pivot (as laid out in its parent).
  Rect rect() const;
  // The rectangle in its canvas's space; empty when the element is under no canvas.
  Rect canvasRect() const;
  // The pivot in canvas space (screen pixels on a screen canvas).
  Vector2 canvasPosition() const;
  // The four corners in world space (on a screen canvas: screen pixels, z 0), from the lower-left
  // corner clockwise: lower-left, upper-left, upper-right, lower-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  // The canvas the element is drawn on, or nullptr.
  Canvas* canvas() const;

  // Lays this element out inside its parent's placement.
  RectPlacement PlaceIn(const RectPlacement& parent) const;

 private:
  Vector2 anchorMin_{0.5f};
  Vector2 anchorMax_{0.5f};
  Vector2 pivot_{0.5f};
  Vector2 anchoredPosition_{0.0f};
  Vector2 sizeDelta_{100.0f};
};

// The placement of any object under a canvas, through its parents up to the outermost canvas.
// False when no canvas is above (or on) it.
bool ResolvePlacement(const GameObject& object, RectPlacement& out);
// The placement of a child, given its parent's (and the parent's mask, if it has one).
RectPlacement PlaceChild(const GameObject& child, const RectPlacement& parent);

}  // namespace engine::ui
