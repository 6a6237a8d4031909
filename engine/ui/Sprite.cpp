/*
 * Builds sprites from a whole texture or from a region of it. Pixel regions are turned into
 * fractions and then checked and cut like fractional ones. A region starts out as the
 * whole-texture sprite, which is what a rejected one falls back to.
 */
#include "engine/ui/Sprite.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine::ui {
namespace {

Vector2 PixelSize(const TexturePtr& texture) {
  return texture != nullptr ? Vector2{static_cast<float>(texture->width()), static_cast<float>(texture->height())}
                            : Vector2{0.0f};
}

}  // namespace

Sprite Sprite::Whole(std::string name, TexturePtr texture) {
  Sprite sprite;
  sprite.name = std::move(name);
  // Measured before the pointer is moved away on the next line.
  sprite.size = PixelSize(texture);
  sprite.texture = std::move(texture);
  return sprite;
}

Sprite Sprite::PixelRegion(std::string name, TexturePtr atlas, const Rect& pixels) {
  const Vector2 atlasSize = PixelSize(atlas);
  if (!(atlasSize.x > 0.0f && atlasSize.y > 0.0f)) return Whole(std::move(name), std::move(atlas));
  return UvRegion(std::move(name), std::move(atlas), {pixels.position / atlasSize, pixels.size / atlasSize});
}

Sprite Sprite::UvRegion(std::string name, TexturePtr atlas, const Rect& uv) {
  Sprite sprite = Whole(std::move(name), std::move(atlas));
  const Rect inside = Rect::Intersection(uv, sprite.uv);
  // Tests the region as given, so a NaN or infinite value is refused whatever the intersection
  // made of it.
  const bool valid = std::isfinite(uv.position.x) && std::isfinite(uv.position.y) && std::isfinite(uv.size.x) &&
                     std::isfinite(uv.size.y) && uv.size.x > 0.0f && uv.size.y > 0.0f;
  if (!valid || inside.width() <= 0.0f || inside.height() <= 0.0f) {
    Log::Warning("Sprite '{}' names a region outside its texture; the whole texture is shown", sprite.name);
    return sprite;
  }
  if (inside.min() != uv.min() || inside.max() != uv.max()) {
    Log::Warning("Sprite '{}' names a region reaching outside its texture; it is cut to the texture", sprite.name);
  }
  sprite.uv = inside;
  // Still the whole texture's size here: 256 pixels cut to a quarter become 64.
  sprite.size *= inside.size;
  return sprite;
}

}  // namespace engine::ui
