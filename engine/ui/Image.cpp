/*
 * Turns the fill settings into the part of an image to draw, as a cut rectangle for bars or a
 * sector for radial fills.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine::ui {

// NaN fails the comparison and becomes 0.
void Image::SetFillAmount(float amount) { fillAmount_ = amount >= 0.0f ? std::min(amount, 1.0f) : 0.0f; }

FillShape Image::fillShape() const {
  FillShape shape;
  if (type != ImageType::Filled) return shape;
  const float amount = fillAmount_;
  switch (fillMethod) {
    case FillMethod::Horizontal:
      // From the right, 0.25 shows x from 0.75 to 1.
      shape.visible = fillOrigin == FillOrigin::kRight ? Rect{{1.0f - amount, 0.0f}, {amount, 1.0f}}
                                                       : Rect{{0.0f, 0.0f}, {amount, 1.0f}};
      break;
    case FillMethod::Vertical:
      shape.visible = fillOrigin == FillOrigin::kTop ? Rect{{0.0f, 1.0f - amount}, {1.0f, amount}}
                                                     : Rect{{0.0f, 0.0f}, {1.0f, amount}};
      break;
    case FillMethod::Radial360: {
      static constexpr float kStartByOrigin[] = {270.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
      // Keeps an origin out of range from reading past the table.
      const bool validOrigin = fillOrigin >= 0 && fillOrigin < 4;
      shape.radial = true;
      shape.startDegrees = kStartByOrigin[validOrigin ? fillOrigin : 0];
      // A quarter clockwise from the top starts at 90 and sweeps -90, ending at the right.
      shape.sweepDegrees = 360.0f * amount * (fillClockwise ? -1.0f : 1.0f);
      break;
    }
  }
  return shape;
}

}  // namespace engine::ui
