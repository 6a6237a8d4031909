/*
 * Holds a colour as four floats and converts it to and from a Vector4, with r, g, b, a in x, y, z,
 * w; nothing here clamps a channel.
 */
#pragma once
// An RGBA colour with linear components in [0, 1] (brighter values are allowed for glow).

#include "engine/core/Math.h"

namespace engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}
  explicit constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

  constexpr Vector4 ToVector() const { return {r, g, b, a}; }
  bool operator==(const Color&) const = default;

  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
};

// t is not clamped: a channel going from 0.2 to 0.6 gives 0.4 at t = 0.5 and 0.8 at t = 1.5.
inline Color Lerp(const Color& from, const Color& to, float t) {
  return Color(glm::mix(from.ToVector(), to.ToVector(), t));
}

}  // namespace engine
