/*
 * Lays elements out from the canvas down. ResolvePlacement climbs to the outermost canvas, then on
 * the way back PlaceChild places each object in its parent, using PlaceIn for anchors, pivot and
 * scale and adding the parent's mask. Nothing is stored, so each query repeats the climb and costs
 * more the deeper the element sits.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiAnimatableProperties.h"

namespace engine::ui {

RectTransform::RectTransform() { ExposeAnimatableProperties(); }

Vector3 RectTransform::localScale() const { return transform().localScale(); }

void RectTransform::SetLocalScale(const Vector3& scale) { transform().SetLocalScale(scale); }

// In a 200 by 100 parent starting at (0, 0), with anchors and pivot at 0.5, a size delta of (50,
// 20) and an anchored position of (10, 0), the pivot lands at (110, 50) and the local rectangle
// starts at (-25, -10).
RectPlacement RectTransform::PlaceIn(const RectPlacement& parent) const {
  const Vector2 parentMin = parent.local.min();
  const Vector2 anchorLow = parentMin + parent.local.size * anchorMin_;
  const Vector2 anchorHigh = parentMin + parent.local.size * anchorMax_;
  // Anchors set apart make the size follow the parent: from 0 to 1 across 200 with a delta of -20
  // gives 180.
  const Vector2 size = anchorHigh - anchorLow + sizeDelta_;
  const Vector2 pivotInParent = anchorLow + (anchorHigh - anchorLow) * pivot_ + anchoredPosition_;
  const Vector3 scale = localScale();

  RectPlacement placement;
  // The pivot is the origin of local space.
  placement.local = {-size * pivot_, size};
  placement.origin = parent.ToCanvas(pivotInParent);
  placement.scale = parent.scale * Vector2{scale.x, scale.y};
  placement.canvas = parent.canvas;
  placement.clipped = parent.clipped;
  placement.clip = parent.clip;
  return placement;
}

Rect RectTransform::rect() const {
  RectPlacement placement;
  if (ResolvePlacement(gameObject(), placement)) return placement.local;
  return {-sizeDelta_ * pivot_, sizeDelta_};  // laid out in nothing: the stretch adds no size
}

Rect RectTransform::canvasRect() const {
  RectPlacement placement;
  return ResolvePlacement(gameObject(), placement) ? placement.InCanvas() : Rect{};
}

Vector2 RectTransform::canvasPosition() const {
  RectPlacement placement;
  return ResolvePlacement(gameObject(), placement) ? placement.origin : Vector2{0.0f};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  RectPlacement placement;
  std::array<Vector3, 4> corners{};
  if (!ResolvePlacement(gameObject(), placement)) return corners;
  const Rect& local = placement.local;
  // Clockwise from the lower left.
  const Vector2 points[4] = {local.min(), {local.min().x, local.max().y}, local.max(), {local.max().x, local.min().y}};
  for (size_t i = 0; i < corners.size(); ++i)
    corners[i] = placement.canvas->CanvasToWorld(placement.ToCanvas(points[i]));
  return corners;
}

Canvas* RectTransform::canvas() const {
  RectPlacement placement;
  return ResolvePlacement(gameObject(), placement) ? placement.canvas : nullptr;
}

RectPlacement PlaceChild(const GameObject& child, const RectPlacement& parent) {
  const RectTransform* rect = child.GetComponent<RectTransform>();
  // An object without a RectTransform passes its parent's placement on, so elements below it are
  // still laid out.
  RectPlacement placement = rect != nullptr ? rect->PlaceIn(parent) : parent;
  const Transform* parentTransform = child.transform().parent();
  // The mask is looked for on the parent, so an element's own mask cuts its children but not
  // itself.
  if (parentTransform != nullptr && RectMask::Clips(parentTransform->gameObject())) {
    const Rect maskRect = parent.InCanvas();
    // A clip spanning x 0 to 100 and a mask spanning 60 to 150 leave 60 to 100.
    placement.clip = parent.clipped ? Rect::Intersection(parent.clip, maskRect) : maskRect;
    placement.clipped = true;
  }
  return placement;
}

bool ResolvePlacement(const GameObject& object, RectPlacement& out) {
  // The outermost canvas is the root; a canvas inside it is an ordinary element.
  const Transform* parent = object.transform().parent();
  RectPlacement parentPlacement;
  // This also fails for plain objects above the canvas, and then the object's own canvas becomes
  // the root.
  if (parent != nullptr && ResolvePlacement(parent->gameObject(), parentPlacement)) {
    out = PlaceChild(object, parentPlacement);
    return true;
  }
  if (const Canvas* canvas = object.GetComponent<Canvas>()) {
    out = canvas->rootPlacement();
    return true;
  }
  // `out` is left untouched.
  return false;
}

}  // namespace engine::ui
