#pragma once
// A coloured rectangle or a sprite (tinted by the colour), optionally drawn only in part: a filled image
// shows the fraction `fillAmount` of itself, growing from its fill origin (progress bars, health bars,
// radial timers); the sprite's region is cut the same way, so a bar from an atlas stays in its region.

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom, 1 right,
// 2 top, 3 left. An origin out of range reads as 0.
namespace FillOrigin {
inline constexpr int kLeft = 0, kRight = 1;
inline constexpr int kBottom = 0, kTop = 1;
inline constexpr int kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3;
}  // namespace FillOrigin

// What of a filled image to draw. Bars: the part of the rectangle shown, in fractions of it (0,0
// lower-left). Radial: the sector from `startDegrees` (counter-clockwise from the right, about the
// centre) over `sweepDegrees` (negative runs clockwise).
struct FillShape {
  Rect visible{Vector2{0.0f}, Vector2{1.0f}};
  bool radial = false;
  float startDegrees = 0.0f;
  float sweepDegrees = 0.0f;
};

class Image : public Graphic {
 public:
  SpritePtr sprite;  // none: the colour alone
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;  // radial only

  float fillAmount() const { return fillAmount_; }
  // Clamped to [0, 1]; a value that is not a number reads as 0.
  void SetFillAmount(float amount);

  // The part to draw: the whole rectangle for a simple image.
  FillShape fillShape() const;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine::ui
