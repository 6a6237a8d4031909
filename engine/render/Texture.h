#pragma once
// A 2D picture for materials: RGBA, 8 bits a channel, rows from the bottom up, repeating at the edges.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

class Texture2D {
 public:
  enum class Filter { Point, Bilinear };

  Texture2D(int width, int height, std::string name = {});

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Filter filter() const { return filter_; }
  void SetFilter(Filter filter) { filter_ = filter; }

  // Out-of-range pixels are ignored on write and read as clear.
  void SetPixel(int x, int y, const Color& color);
  Color GetPixel(int x, int y) const;
  void Fill(const Color& color);
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  uint64_t version() const { return version_; }

 private:
  std::string name_;
  int width_;
  int height_;
  Filter filter_ = Filter::Bilinear;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture2D>;

}  // namespace engine
