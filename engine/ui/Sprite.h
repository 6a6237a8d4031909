#pragma once
// A picture an image shows: which texture, and its size in pixels. Content owns sprites; images only
// point at them, and the renderer decides what the texture id means.

#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine::ui {

struct Sprite {
  std::string name;
  uint32_t texture = 0;  // the renderer's texture id; 0 draws the colour alone
  Vector2 size{0.0f};    // pixels
};

}  // namespace engine::ui
