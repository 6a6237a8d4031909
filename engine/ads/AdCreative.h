#pragma once
// What one advertisement shows: a headline, a line of copy, a call to action, its colours and an
// optional picture. The game's content supplies them (house advertisements); the provider lays them
// out in whatever space the format has.

#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"

namespace engine::ads {

struct AdCreative {
  std::string headline;
  std::string body;
  std::string callToAction;
  ui::Color background{0.12f, 0.12f, 0.14f, 1.0f};
  ui::Color accent{0.95f, 0.75f, 0.2f, 1.0f};
  ui::Color textColor{1.0f, 1.0f, 1.0f, 1.0f};
  TexturePtr picture;  // none: the accent colour stands in
};

// Shown when the content has given the provider none.
AdCreative PlaceholderCreative();

}  // namespace engine::ads
