/*
 * Paints item icons pixel by pixel into one shared texture and returns each as a sprite covering
 * its own cell. Cells are handed out in order and never given back, so an atlas serves kCells
 * calls of Paint in its lifetime.
 */
#include "content/backpack/ItemIcons.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace content {
namespace {

const engine::Color kTile{0.12f, 0.13f, 0.14f, 1.0f};
const engine::Color kTileEdge{0.32f, 0.34f, 0.36f, 1.0f};

int ToPixel(float fraction) { return static_cast<int>(std::lround(fraction * IconAtlas::kCellPixels)); }

}  // namespace

IconAtlas::IconAtlas()
    : texture_(std::make_shared<engine::Texture2D>(kColumns * kCellPixels, kColumns * kCellPixels, "ItemIcons")) {}

engine::ui::SpritePtr IconAtlas::Paint(const std::string& name, std::span<const IconShape> shapes) {
  if (used_ >= kCells) {
    engine::Log::Warning("[Backpack] The icon atlas is full; {} gets no icon.", name);
    return nullptr;
  }
  // Cells fill row by row: the seventh icon (used_ = 6) starts at x = 2 * 64 = 128, y = 1 * 64 =
  // 64.
  const int cellX = (used_ % kColumns) * kCellPixels;
  const int cellY = (used_ / kColumns) * kCellPixels;
  ++used_;
  // The edge colour fills the whole cell and the tile then covers pixels 3 to 60, which leaves a
  // border 3 pixels wide.
  FillRect(cellX, cellY, {IconShape::Kind::Rect, 0.0f, 0.0f, 1.0f, 1.0f, kTileEdge});
  FillRect(cellX, cellY, {IconShape::Kind::Rect, 0.04f, 0.04f, 0.92f, 0.92f, kTile});
  for (const IconShape& shape : shapes) {
    if (shape.kind == IconShape::Kind::Disc) {
      FillDisc(cellX, cellY, shape);
    } else {
      FillRect(cellX, cellY, shape);
    }
  }
  const engine::ui::Rect pixels{{static_cast<float>(cellX), static_cast<float>(cellY)},
                                {static_cast<float>(kCellPixels), static_cast<float>(kCellPixels)}};
  return std::make_shared<const engine::ui::Sprite>(engine::ui::Sprite::PixelRegion(name, texture_, pixels));
}

void IconAtlas::FillRect(int cellX, int cellY, const IconShape& shape) {
  // Both edges are rounded, not the size, so shapes that share an edge meet without a gap.
  // Clamping keeps a shape from running into the neighbouring cell.
  const int x0 = std::clamp(ToPixel(shape.x), 0, kCellPixels);
  const int y0 = std::clamp(ToPixel(shape.y), 0, kCellPixels);
  const int x1 = std::clamp(ToPixel(shape.x + shape.width), 0, kCellPixels);
  const int y1 = std::clamp(ToPixel(shape.y + shape.height), 0, kCellPixels);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) texture_->SetPixel(cellX + x, cellY + y, shape.color);
  }
}

void IconAtlas::FillDisc(int cellX, int cellY, const IconShape& shape) {
  const float cx = shape.x * kCellPixels;
  const float cy = shape.y * kCellPixels;
  const float r = shape.width * kCellPixels;
  for (int y = 0; y < kCellPixels; ++y) {
    for (int x = 0; x < kCellPixels; ++x) {
      // Measures from the middle of the pixel, hence the half. The loops stay inside the cell, so
      // a disc that is too large is simply cut off.
      const float dx = static_cast<float>(x) + 0.5f - cx;
      const float dy = static_cast<float>(y) + 0.5f - cy;
      if (dx * dx + dy * dy <= r * r) texture_->SetPixel(cellX + x, cellY + y, shape.color);
    }
  }
}

}  // namespace content
