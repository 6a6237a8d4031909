#pragma once
// Lays an advertisement's creative out inside an interface element, in fractions of its size, so
// the same creative reads on a full-screen panel, a medium rectangle and a thin banner strip.

#include "engine/ads/AdCreative.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ads {

// Builds the creative's picture, texts and call to action as children of `panel` (whose RectTransform
// is `size` canvas units) and returns the object holding them. A wide strip puts everything on one
// line, a squarish space stacks picture, headline and action, a large panel adds the copy beside the
// picture. With `showBackground` the creative's background colour fills the panel.
GameObject& BuildCreativePanel(GameObject& panel, const AdCreative& creative, Vector2 size, bool showBackground);

}  // namespace engine::ads
