#pragma once
// Lays an advertisement's creative out inside an interface element, in fractions of its size, so
// the same creative reads on a full-screen panel, a medium rectangle and a thin banner strip.

#include "engine/ads/AdCreative.h"

namespace engine {
class GameObject;
}

namespace engine::ads {

// Builds the creative's picture, texts and call to action as children of `panel` (which has a
// RectTransform of `height` canvas units) and returns the object holding them. With `showBackground`
// the creative's background colour fills the panel.
GameObject& BuildCreativePanel(GameObject& panel, const AdCreative& creative, float height, bool showBackground);

}  // namespace engine::ads
