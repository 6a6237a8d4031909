#pragma once
// A picture an image shows: a texture of the render model, or one region of an atlas texture. Content
// makes sprites and shares them; the drawing layer turns the texture into whatever the GPU needs.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

struct Sprite {
  std::string name;
  TexturePtr texture;                     // none: the image is drawn in its colour alone
  Rect uv{Vector2{0.0f}, Vector2{1.0f}};  // the part shown, in fractions of the texture, (0,0) lower-left
  Vector2 size{0.0f};                     // the part's size in pixels

  // The whole of a texture.
  static Sprite Whole(std::string name, TexturePtr texture);
  // A region of an atlas in pixels, (0,0) its lower-left pixel. A region reaching outside the
  // texture is cut to it, with a warning; one with nothing left shows the whole texture.
  static Sprite PixelRegion(std::string name, TexturePtr atlas, const Rect& pixels);
  // A region of an atlas in fractions of it, cut to [0, 1] the same way.
  static Sprite UvRegion(std::string name, TexturePtr atlas, const Rect& uv);

  // The texture coordinate of a point given in fractions of the image (0,0 its lower-left).
  Vector2 UvAt(const Vector2& fraction) const { return uv.position + fraction * uv.size; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine::ui
