#pragma once
// Icons for the decision panel, painted into one texture atlas: a 4 x 4 grid of 64-pixel cells, each a
// flat picture of one item on a dark tile, made of a few rectangles and discs.

#include <span>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace content {

// A rectangle or a disc in a cell, in fractions of the cell from its lower-left corner.
struct IconShape {
  enum class Kind { Rect, Disc };
  Kind kind = Kind::Rect;
  float x = 0.0f, y = 0.0f;           // the rectangle's lower-left corner, or the disc's centre
  float width = 0.0f, height = 0.0f;  // the disc uses width as its radius
  engine::Color color = engine::Color::White();
};

class IconAtlas {
 public:
  static constexpr int kCellPixels = 64;
  static constexpr int kColumns = 4;
  static constexpr int kCells = kColumns * kColumns;

  IconAtlas();

  // Paints the next free cell with the shapes and returns its sprite; none (with a warning) when the
  // atlas is full.
  engine::ui::SpritePtr Paint(const std::string& name, std::span<const IconShape> shapes);
  const engine::TexturePtr& texture() const { return texture_; }

 private:
  void FillRect(int cellX, int cellY, const IconShape& shape);
  void FillDisc(int cellX, int cellY, const IconShape& shape);

  engine::TexturePtr texture_;
  int used_ = 0;
};

}  // namespace content
