#pragma once
// Paints one canvas's elements into an ImGui draw list: images (whole, bar fills and radial fills,
// with or without a sprite) and texts in their bold and plain runs, in the colours the model gives
// (group opacity and button looks included), each inside the masks above it.

#include <imgui.h>

#include "engine/render/gl/GlResources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/CanvasProjection.h"
#include "engine/ui/draw/InterfaceFonts.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Graphic;
class Image;
class Text;
struct Sprite;

class ElementPainter {
 public:
  ElementPainter(ImDrawList& list, const InterfaceFonts& fonts, const CanvasProjection& projection,
                 gl::GlResources& textures)
      : list_(list), fonts_(fonts), projection_(projection), textures_(textures) {}

  // Every enabled graphic on the object, and an outline round a button that holds the focus.
  void Paint(const GameObject& object, const RectPlacement& placement);

 private:
  // Clips what follows to a mask's rectangle (canvas space); false when none of it can be seen.
  bool PushClip(const Rect& clip);
  // Draws with the image's texture from here on; the sprite, or nullptr (and nothing bound) without one.
  const Sprite* BindSprite(const Image& image);
  void PaintImage(const Image& image, const Rect& rect, ImU32 color);
  void PaintRadial(const Sprite* sprite, const Rect& rect, ImU32 color, float startDegrees, float sweepDegrees);
  void PaintText(const Text& text, const Rect& rect, const RectPlacement& placement, ImU32 color);
  // A convex polygon given in fractions of `rect` (0,0 its lower-left), the sprite's matching part.
  void FillFractions(const Rect& rect, const Vector2* fractions, int count, ImU32 color, const Sprite* sprite);
  // The keyboard and gamepad focus: a bright frame just outside the control.
  void PaintFocusOutline(const Rect& rect);

  ImDrawList& list_;
  const InterfaceFonts& fonts_;
  const CanvasProjection& projection_;
  gl::GlResources& textures_;
};

// The colour a graphic is drawn in: its own with the groups' opacity, times its button's look.
Color PaintColor(const Graphic& graphic);

}  // namespace engine::ui
