/*
 * Reads single pixels out of a captured frame and writes whole frames to disk as PNG.
 */
#include "engine/render/Image.h"

#include <stb/stb_image_write.h>

#include "engine/core/Log.h"

namespace engine {

Color Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  // Four bytes a pixel, row by row: in an image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3)
  // * 4 = 92.
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  // The buffer is a separate public field and may be shorter than width and height imply.
  if (at + 3 >= rgba.size()) return Color::Clear();
  return {rgba[at] / 255.0f, rgba[at + 1] / 255.0f, rgba[at + 2] / 255.0f, rgba[at + 3] / 255.0f};
}

bool SavePng(const Image& image, const std::filesystem::path& file) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    Log::Error("Cannot save an empty frame to {}", file.string());
    return false;
  }
  // Our rows run bottom-up; the writer flips them so the file starts with the top row.
  stbi_flip_vertically_on_write(1);
  const int written =
      stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4);
  // The flip flag is global to the writer library, so it is reset before the result is checked.
  stbi_flip_vertically_on_write(0);
  if (written == 0) {
    Log::Error("Could not write the screenshot {}", file.string());
    return false;
  }
  return true;
}

}  // namespace engine
