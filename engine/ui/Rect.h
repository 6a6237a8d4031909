#pragma once
// An axis-aligned rectangle: its lower-left corner and its size, y up.

#include <algorithm>

#include "engine/core/Math.h"

namespace engine::ui {

using Color = Vector4;  // red, green, blue, alpha, each 0 to 1

struct Rect {
  Vector2 position{0.0f};  // lower-left corner
  Vector2 size{0.0f};

  Vector2 min() const { return position; }
  Vector2 max() const { return position + size; }
  Vector2 center() const { return position + size * 0.5f; }
  float width() const { return size.x; }
  float height() const { return size.y; }
  // Edges included, so neighbouring rectangles share their border.
  bool Contains(const Vector2& point) const {
    return point.x >= position.x && point.x <= position.x + size.x && point.y >= position.y &&
           point.y <= position.y + size.y;
  }
  // The rectangle spanned by two corners in any order.
  static Rect FromCorners(const Vector2& a, const Vector2& b) {
    const Vector2 low{std::min(a.x, b.x), std::min(a.y, b.y)};
    const Vector2 high{std::max(a.x, b.x), std::max(a.y, b.y)};
    return {low, high - low};
  }
  // The part both rectangles cover; empty (zero size) where they do not meet.
  static Rect Intersection(const Rect& a, const Rect& b) {
    const Vector2 low = glm::max(a.min(), b.min());
    const Vector2 high = glm::max(glm::min(a.max(), b.max()), low);
    return {low, high - low};
  }
};

}  // namespace engine::ui
