// Draws the game's desktop icon at build time: the watch tower at night, its searchlight sweeping
// the barrier, and the green ring of a scanner, on a rounded square. The picture is described in a
// unit square (y up) and each pixel averages 4 x 4 samples, so the edges stay smooth at every size.
//
//   edgewatch_draw_icon --size 256 --out edgewatch.png

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/Image.h"

namespace {

struct Point {
  float x, y;
};

// Straight alpha: r, g and b are not multiplied by a.
struct Rgba {
  float r, g, b, a;
};

// Paints `paint` over `base` where a sample is covered.
Rgba Over(const Rgba& base, const Rgba& paint) {
  const float a = paint.a + base.a * (1.0f - paint.a);
  // With both layers clear, the division by a below would be by zero.
  if (a <= 0.0f) return {0.0f, 0.0f, 0.0f, 0.0f};
  auto mix = [&](float top, float bottom) { return (top * paint.a + bottom * base.a * (1.0f - paint.a)) / a; };
  return {mix(paint.r, base.r), mix(paint.g, base.g), mix(paint.b, base.b), a};
}

bool InRoundedSquare(Point p, float radius) {
  // dx and dy measure how far the point lies outside the inner square from radius to 1 - radius,
  // zero within it, so just the corners are rounded. With radius 0.18, (0.05, 0.05) gives 0.13
  // twice, and 0.0338 exceeds 0.0324: outside.
  const float dx = std::max({radius - p.x, 0.0f, p.x - (1.0f - radius)});
  const float dy = std::max({radius - p.y, 0.0f, p.y - (1.0f - radius)});
  return dx * dx + dy * dy <= radius * radius;
}

bool InBox(Point p, float left, float bottom, float right, float top) {
  return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top;
}

// Within `halfWidth` of the segment from a to b.
bool OnSegment(Point p, Point a, Point b, float halfWidth) {
  const float abx = b.x - a.x, aby = b.y - a.y;
  // Clamping the projection to the segment gives it round ends. a and b must differ, or this
  // divides by zero.
  const float t = std::clamp(((p.x - a.x) * abx + (p.y - a.y) * aby) / (abx * abx + aby * aby), 0.0f, 1.0f);
  const float dx = p.x - (a.x + t * abx), dy = p.y - (a.y + t * aby);
  return dx * dx + dy * dy <= halfWidth * halfWidth;
}

bool InTriangle(Point p, Point a, Point b, Point c) {
  auto side = [](Point p1, Point p2, Point p3) {
    return (p1.x - p3.x) * (p2.y - p3.y) - (p2.x - p3.x) * (p1.y - p3.y);
  };
  // Each sign tells the side of one edge; mixed signs mean outside. Corners may be given in either
  // turning order, and a point on an edge counts as inside.
  const float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
  const bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
  return !(negative && positive);
}

constexpr float kHorizon = 0.30f;
// Shared by the beam's origin and the lamp disc in Sample, so both move together.
constexpr Point kLamp{0.66f, 0.68f};

Rgba Sky(Point p) {
  // Runs from 0 at the horizon to 1 at the top edge, darkening the sky from (0.11, 0.17, 0.25) to
  // (0.04, 0.07, 0.14).
  const float t = std::clamp((p.y - kHorizon) / (1.0f - kHorizon), 0.0f, 1.0f);
  return {0.11f - 0.07f * t, 0.17f - 0.10f * t, 0.25f - 0.11f * t, 1.0f};
}

bool InTower(Point p) {
  const float legWidth = 0.018f;
  return OnSegment(p, {0.56f, kHorizon}, {0.60f, 0.62f}, legWidth) ||
         OnSegment(p, {0.76f, kHorizon}, {0.72f, 0.62f}, legWidth) ||
         OnSegment(p, {0.57f, 0.40f}, {0.74f, 0.52f}, 0.010f) || OnSegment(p, {0.75f, 0.40f}, {0.58f, 0.52f}, 0.010f) ||
         InBox(p, 0.56f, 0.61f, 0.76f, 0.73f) || InTriangle(p, {0.53f, 0.73f}, {0.79f, 0.73f}, {0.66f, 0.82f});
}

bool InBarrier(Point p) {
  if (InBox(p, 0.06f, kHorizon + 0.045f, 0.94f, kHorizon + 0.060f)) return true;  // the rail
  // Twelve posts, at 0.10, 0.175 and so on to 0.925; the next would pass the rail's end at 0.94.
  for (float x = 0.10f; x < 0.94f; x += 0.075f) {
    if (InBox(p, x - 0.011f, kHorizon - 0.01f, x + 0.011f, kHorizon + 0.085f)) return true;
  }
  return false;
}

// The searchlight's cone, from the tower's lamp down to the barrier on the left.
float BeamStrength(Point p) {
  const float dx = p.x - kLamp.x, dy = p.y - kLamp.y;
  // (-0.83, -0.56) is close to unit length, so along and across are distances in picture units:
  // along the axis and square to it.
  const float along = -(dx * 0.83f + dy * 0.56f);  // towards the lower left
  if (along <= 0.0f) return 0.0f;
  const float across = std::fabs(dx * 0.56f - dy * 0.83f);
  const float halfWidth = 0.02f + along * 0.28f;
  if (across > halfWidth) return 0.0f;
  // Fades with distance, and to 40 percent at the cone's edge: 0.5 from the lamp it gives 0.231 on
  // the axis and about 0.092 at the edge.
  return 0.42f * (1.0f - across / halfWidth * 0.6f) * std::max(0.0f, 1.0f - along * 0.9f);
}

bool OnScannerRing(Point p) {
  const Point centre{0.30f, 0.60f};
  const float distance = std::hypot(p.x - centre.x, p.y - centre.y);
  // The ring spans radii 0.118 to 0.152, so the ticks, which end at 0.12, join it.
  if (std::fabs(distance - 0.135f) <= 0.017f) return true;
  // Four ticks pointing in, as on the scanner's sight.
  return OnSegment(p, {centre.x, centre.y + 0.09f}, {centre.x, centre.y + 0.12f}, 0.012f) ||
         OnSegment(p, {centre.x, centre.y - 0.09f}, {centre.x, centre.y - 0.12f}, 0.012f) ||
         OnSegment(p, {centre.x + 0.09f, centre.y}, {centre.x + 0.12f, centre.y}, 0.012f) ||
         OnSegment(p, {centre.x - 0.09f, centre.y}, {centre.x - 0.12f, centre.y}, 0.012f);
}

Rgba Sample(Point p) {
  if (!InRoundedSquare(p, 0.18f)) return {0.0f, 0.0f, 0.0f, 0.0f};
  Rgba colour = p.y < kHorizon ? Rgba{0.10f, 0.12f, 0.09f, 1.0f} : Sky(p);
  // Painted from back to front: the beam comes before the barrier and tower so they stand dark
  // against it, and the lamp after the tower, whose cabin would cover it.
  if (const float beam = BeamStrength(p); beam > 0.0f) colour = Over(colour, {1.0f, 0.88f, 0.55f, beam});
  if (InBarrier(p)) colour = Over(colour, {0.05f, 0.06f, 0.07f, 1.0f});
  if (InTower(p)) colour = Over(colour, {0.03f, 0.04f, 0.06f, 1.0f});
  if (std::hypot(p.x - kLamp.x, p.y - kLamp.y) < 0.028f) colour = Over(colour, {1.0f, 0.93f, 0.70f, 1.0f});
  if (OnScannerRing(p)) colour = Over(colour, {0.30f, 0.95f, 0.55f, 1.0f});
  return colour;
}

engine::Image Draw(int size) {
  constexpr int kSamples = 4;
  engine::Image image;
  image.width = size;
  image.height = size;
  image.rgba.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel on both axes.
          const Point p{
              (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / static_cast<float>(size),
              (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / static_cast<float>(size)};
          const Rgba c = Sample(p);
          r += c.r * c.a;  // premultiplied while averaging, so clear samples add no colour
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      }
      uint8_t* pixel = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
      auto channel = [](float value) {
        return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
      };
      // Dividing by the summed alpha undoes the weighting, so with 8 of 16 samples clear the
      // colour stays full and alpha becomes 128.
      pixel[0] = channel(a > 0.0f ? r / a : 0.0f);
      pixel[1] = channel(a > 0.0f ? g / a : 0.0f);
      pixel[2] = channel(a > 0.0f ? b / a : 0.0f);
      pixel[3] = channel(a / (kSamples * kSamples));
    }
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  int size = 0;
  std::string out;
  // Flags and values are read in pairs; a last flag without a value is ignored.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--size") size = std::atoi(argv[i + 1]);
    if (flag == "--out") out = argv[i + 1];
  }
  // atoi gives 0 for text that is no number, so this check catches that too.
  if (size < 16 || size > 1024 || out.empty()) {
    std::fprintf(stderr, "usage: edgewatch_draw_icon --size N (16 to 1024) --out FILE.png\n");
    return 2;
  }
  return engine::SavePng(Draw(size), out) ? 0 : 1;
}
