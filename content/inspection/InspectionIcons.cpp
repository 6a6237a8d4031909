/*
 * Draws the inspection's icons in code instead of loading them: Paint asks a small shape test
 * about each pixel of a square and wraps the resulting texture in a sprite. The public functions
 * keep their sprites in statics, so each shape is painted on first request and shared afterwards.
 * Shapes are white on clear, and the image that shows one supplies the colour.
 */
#include "content/inspection/InspectionIcons.h"

#include <array>
#include <cmath>
#include <memory>

#include "engine/render/Texture.h"

namespace content::inspection_icons {

namespace {

// Side of the square texture. The shapes are given in coordinates from -1 to 1, so this changes
// their sharpness and not their proportions.
constexpr int kPixels = 64;
const engine::Color kWhite = engine::Color::White();

// A white shape on a clear square, tinted by the image that shows it.
template <class Inside>
engine::ui::SpritePtr Paint(const char* name, Inside inside) {
  auto texture = std::make_shared<engine::Texture2D>(kPixels, kPixels, name);
  for (int y = 0; y < kPixels; ++y) {
    for (int x = 0; x < kPixels; ++x) {
      // Cell coordinates from the centre, -1 to 1.
      const float u = (static_cast<float>(x) + 0.5f) / kPixels * 2.0f - 1.0f;
      // The half pixel samples the middle of the cell and keeps the shape symmetric: row 0 gives
      // about -0.984 and row 63 about 0.984.
      const float v = (static_cast<float>(y) + 0.5f) / kPixels * 2.0f - 1.0f;
      texture->SetPixel(x, y, inside(u, v) ? kWhite : engine::Color::Clear());
    }
  }
  return std::make_shared<const engine::ui::Sprite>(engine::ui::Sprite::Whole(name, texture));
}

// The width straddles the radius: 0.8 with a width of 0.16 covers distances from 0.72 to 0.88.
bool Ring(float u, float v, float radius, float width) {
  const float r = std::sqrt(u * u + v * v);
  return std::abs(r - radius) <= width * 0.5f;
}

}  // namespace

engine::ui::SpritePtr BandIcon(game::DestinationZone band) {
  static const std::array<engine::ui::SpritePtr, 3> icons = {
      // Quarantine: a hollow square.
      Paint("Band_Quarantine",
            [](float u, float v) {
              // The larger of the two distances is constant along a square, so the limits below
              // leave a square border with an empty middle.
              const float m = std::max(std::abs(u), std::abs(v));
              return m <= 0.8f && m >= 0.55f;
            }),
      // Liquidation: a cross.
      Paint("Band_Liquidation", [](float u, float v) { return std::abs(u - v) <= 0.3f || std::abs(u + v) <= 0.3f; }),
      // Safe: a full disc.
      Paint("Band_Safe", [](float u, float v) { return u * u + v * v <= 0.7f * 0.7f; }),
  };
  // The band is used as an index without a check, so it must be one of the three zones, in the
  // order above.
  return icons[static_cast<size_t>(band)];
}

engine::ui::SpritePtr DetectionBrackets() {
  static const engine::ui::SpritePtr brackets = Paint("Reticle_Brackets", [](float u, float v) {
    const float au = std::abs(u);
    const float av = std::abs(v);
    // Keeps the four corner areas, from which the next line takes the outer edges. (0.9, 0.6) is
    // painted, while (0.7, 0.7) is in the corner but stays clear, which leaves an L shape.
    const bool corner = au >= 0.55f && av >= 0.55f;
    return corner && (au >= 0.85f || av >= 0.85f);
  });
  return brackets;
}

engine::ui::SpritePtr LockRing() {
  static const engine::ui::SpritePtr ring = Paint(
      "Reticle_Lock", [](float u, float v) { return Ring(u, v, 0.8f, 0.16f) || (u * u + v * v <= 0.12f * 0.12f); });
  return ring;
}

engine::ui::SpritePtr ScanCircle() {
  static const engine::ui::SpritePtr circle =
      Paint("Scan_Circle", [](float u, float v) { return Ring(u, v, 0.92f, 0.06f); });
  // The ring reaches 0.95 at most, just short of the texture's edge, so it is not cut off.
  return circle;
}

}  // namespace content::inspection_icons
