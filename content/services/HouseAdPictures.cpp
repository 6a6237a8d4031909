/*
 * Paints the advertisement pictures in memory as square textures of kSize pixels a side. Each
 * function fills a background through Canvas and then draws shapes over it, so later shapes cover
 * earlier ones and the order of the calls matters.
 */
#include "content/services/HouseAdPictures.h"

#include <cmath>
#include <memory>

namespace content {
namespace {

constexpr int kSize = 128;

engine::TexturePtr Canvas(const char* name, const engine::Color& background) {
  auto texture = std::make_shared<engine::Texture2D>(kSize, kSize, name);
  texture->Fill(background);
  return texture;
}

// The upper bounds are exclusive: x from 20 to 30 paints the ten columns 20 to 29, and kSize can
// be passed as a bound without leaving the texture.
void FillRect(engine::Texture2D& texture, int x0, int y0, int x1, int y1, const engine::Color& color) {
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) texture.SetPixel(x, y, color);
  }
}

}  // namespace

engine::TexturePtr HazardStripesPicture() {
  auto texture = Canvas("HouseAd_Fencing", {0.08f, 0.08f, 0.08f});
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // The sum x + y is constant along a diagonal, which gives slanted bands. Sums 0 to 15 give 0
      // and turn yellow; 16 to 31 give 1 and keep the dark background.
      if (((x + y) / 16) % 2 == 0) texture->SetPixel(x, y, {0.98f, 0.8f, 0.1f});
    }
  }
  // Two fence posts across the bands.
  FillRect(*texture, 20, 0, 30, kSize, {0.35f, 0.35f, 0.38f});
  FillRect(*texture, 98, 0, 108, kSize, {0.35f, 0.35f, 0.38f});
  return texture;
}

engine::TexturePtr RationTinPicture() {
  auto texture = Canvas("HouseAd_Rations", {0.2f, 0.32f, 0.18f});
  FillRect(*texture, 34, 14, 94, 114, {0.7f, 0.72f, 0.75f});   // the tin
  FillRect(*texture, 34, 46, 94, 84, {0.85f, 0.2f, 0.15f});    // its label
  FillRect(*texture, 34, 108, 94, 114, {0.5f, 0.52f, 0.55f});  // the lid's rim
  FillRect(*texture, 54, 58, 74, 72, {0.98f, 0.95f, 0.85f});   // the stamp on the label
  return texture;
}

engine::TexturePtr FeverScanPicture() {
  auto texture = Canvas("HouseAd_Scanner", {0.03f, 0.1f, 0.08f});
  const engine::Color trace{0.3f, 1.0f, 0.45f};
  for (int x = 0; x < kSize; ++x) {
    // A flat line with one heartbeat spike in the middle.
    const float phase = static_cast<float>(x - 64) / 6.0f;
    // The cosine tapers the wave towards both ends, where the flat line takes over. At x = 68 the
    // phase is about 0.67 and the spike about 36.7, so y is 100. The swing stays under 40, which
    // keeps the five-pixel-thick trace inside the texture.
    const float spike = std::abs(phase) < 3.0f ? 40.0f * std::cos(phase * 0.5f) * std::sin(phase * 2.0f) : 0.0f;
    const int y = 64 + static_cast<int>(spike);
    for (int dy = -2; dy <= 2; ++dy) texture->SetPixel(x, y + dy, trace);
  }
  return texture;
}

engine::TexturePtr SafeHousePicture() {
  auto texture = Canvas("HouseAd_Housing", {0.45f, 0.7f, 0.5f});
  FillRect(*texture, 0, 0, kSize, 30, {0.3f, 0.3f, 0.32f});  // the wall
  FillRect(*texture, 40, 30, 88, 70, {0.92f, 0.88f, 0.8f});  // the house
  FillRect(*texture, 58, 30, 70, 50, {0.4f, 0.25f, 0.15f});  // its door
  // The roof narrows by one pixel on each side per row: row 0 covers x 36 to 91, overhanging the
  // house by four pixels a side, and row 23 covers 59 to 68.
  for (int row = 0; row < 24; ++row) FillRect(*texture, 36 + row, 70 + row, 92 - row, 71 + row, {0.7f, 0.2f, 0.15f});
  return texture;
}

}  // namespace content
