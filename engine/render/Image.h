#pragma once
// A captured frame: RGBA, 8 bits a channel, rows from the bottom up (pixel (0, 0) is the bottom-left,
// as screen coordinates are).

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  // The pixel at (x, y), clear outside the image.
  Color At(int x, int y) const;
};

// Writes the image as a PNG file (top row first, as PNG wants). False, with a log line, on failure.
bool SavePng(const Image& image, const std::filesystem::path& file);

}  // namespace engine
