/*
 * Turns one element into ImGui draw-list geometry. Paint goes through the object's graphics in
 * component order, works out the tint, opens the mask's clip when first needed and hands images
 * and texts to their own painters. Image shapes are built in fractions of the rectangle and
 * projected to the frame last, so the same fractions also give the texture coordinates. Clips and
 * textures pushed on the list are popped again before Paint returns.
 */
#include "engine/ui/draw/ElementPainter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

constexpr int kMaxPolygon = 8;  // centre, two edge points and up to four corners, with room to spare
constexpr float kPi = 3.14159265358979f;

ImU32 ToImGui(const Color& color) {
  const Color c = glm::clamp(color, Vector4{0.0f}, Vector4{1.0f});
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// Where a ray from the rectangle's centre at `degrees` leaves it, in fractions of the rectangle.
Vector2 EdgePoint(const Rect& rect, float degrees) {
  const float radians = degrees * kPi / 180.0f;
  const Vector2 direction{std::cos(radians), std::sin(radians)};
  const Vector2 half = rect.size * 0.5f;
  // The ray leaves through the side it meets first, hence the smaller distance; a direction nearly
  // parallel to a pair of sides gets FLT_MAX for them. In a 200 by 100 rectangle at 45 degrees,
  // the top is met at 70.7 and the right side at 141.4, so the offset is (50, 50) and the result
  // (0.75, 1).
  const float tx = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : FLT_MAX;
  const float ty = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : FLT_MAX;
  const Vector2 offset = direction * std::min(tx, ty);
  // The lower bound keeps a rectangle of zero size from dividing by zero.
  return Vector2{0.5f} + offset / glm::max(rect.size, Vector2{1e-6f});
}

float AngleOf(const Vector2& offset) { return std::atan2(offset.y, offset.x) * 180.0f / kPi; }

// How far `degrees` lies from `from` going the way `sign` turns, in [0, 360).
float TurnFrom(float from, float degrees, float sign) {
  // fmod keeps the sign of its dividend, so a negative turn is lifted by a full circle: from 350
  // to 10 counting upwards gives -340, then 20.
  const float turn = std::fmod((degrees - from) * sign, 360.0f);
  return turn < 0.0f ? turn + 360.0f : turn;
}

const Button* ButtonShowing(const Graphic& graphic) {
  for (const Transform* t = &graphic.transform(); t != nullptr; t = t->parent()) {
    const Button* button = t->gameObject().GetComponent<Button>();
    // The button must name this very graphic as its target, so another graphic on the same button
    // keeps its own colour.
    if (button != nullptr && button->targetGraphic == &graphic) return button;
    if (t != &graphic.transform()) break;  // the button's own object or its parent, no further
  }
  return nullptr;
}

}  // namespace

Color PaintColor(const Graphic& graphic) {
  Color color = graphic.drawColor();
  if (const Button* button = ButtonShowing(graphic)) color *= button->stateColor();
  return color;
}

void ElementPainter::Paint(const GameObject& object, const RectPlacement& placement) {
  bool clipping = false;
  for (const auto& component : object.components()) {
    const auto* graphic = dynamic_cast<const Graphic*>(component.get());
    if (graphic == nullptr || !graphic->isActiveAndEnabled()) continue;
    const Color color = PaintColor(*graphic);
    // Written as a negation so that a NaN alpha is skipped too.
    if (!(color.a > 0.0f)) continue;
    if (placement.clipped && !clipping) {
      // Returning here leaves out the focus outline as well; no clip has been pushed yet, so there
      // is none to pop.
      if (!PushClip(placement.clip)) return;  // nothing of it is inside its masks
      clipping = true;
    }
    const Rect rect = placement.InCanvas();
    if (const auto* image = dynamic_cast<const Image*>(graphic)) {
      PaintImage(*image, rect, ToImGui(color));
    } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
      PaintText(*text, rect, placement, ToImGui(color));
    }
  }
  const Button* button = object.GetComponent<Button>();
  // Comes after the graphics, so it lies over them, and before the pop, so a clip opened above
  // also bounds it.
  if (button != nullptr && button->state() == Button::State::Selected) PaintFocusOutline(placement.InCanvas());
  if (clipping) list_.PopClipRect();
}

void ElementPainter::PaintFocusOutline(const Rect& rect) {
  constexpr float kGap = 3.0f;        // canvas pixels between the control and its frame
  constexpr float kThickness = 3.0f;  // frame pixels
  const Color kOutline{1.0f, 0.86f, 0.2f, 1.0f};
  const Rect framed{rect.position - Vector2{kGap}, rect.size + Vector2{2.0f * kGap}};
  ImVec2 lowLeft, upRight;
  if (!projection_.ToFrame(framed.min(), lowLeft) || !projection_.ToFrame(framed.max(), upRight)) return;
  // Frame y grows downwards, so the two projected corners swap their y values to give ImGui the
  // upper-left and lower-right ones.
  list_.AddRect(ImVec2(lowLeft.x, upRight.y), ImVec2(upRight.x, lowLeft.y), ToImGui(kOutline), 0.0f, 0, kThickness);
}

bool ElementPainter::PushClip(const Rect& clip) {
  if (clip.width() <= 0.0f || clip.height() <= 0.0f) return false;
  // The frame rectangle around the mask's corners: exact on screen canvases and on panels facing the camera.
  const Vector2 corners[4] = {clip.min(), {clip.min().x, clip.max().y}, clip.max(), {clip.max().x, clip.min().y}};
  ImVec2 low(FLT_MAX, FLT_MAX), high(-FLT_MAX, -FLT_MAX);
  for (const Vector2& corner : corners) {
    ImVec2 point;
    // A corner that cannot be projected leaves no usable rectangle, and the caller then draws
    // nothing.
    if (!projection_.ToFrame(corner, point)) return false;
    low = ImVec2(std::min(low.x, point.x), std::min(low.y, point.y));
    high = ImVec2(std::max(high.x, point.x), std::max(high.y, point.y));
  }
  // The last argument intersects with the clip already in force, so this one cannot widen it.
  list_.PushClipRect(low, high, true);
  return true;
}

const Sprite* ElementPainter::BindSprite(const Image& image) {
  const Sprite* sprite = image.sprite.get();
  const GLuint name = sprite != nullptr ? textures_.Texture(sprite->texture) : 0;
  // Nothing is pushed on this path. The caller pops exactly when the result is not null.
  if (name == 0) return nullptr;
  list_.PushTextureID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(name)));
  return sprite;
}

void ElementPainter::PaintImage(const Image& image, const Rect& rect, ImU32 color) {
  const FillShape shape = image.fillShape();
  if (!shape.radial && (shape.visible.width() <= 0.0f || shape.visible.height() <= 0.0f)) return;
  const Sprite* sprite = BindSprite(image);
  if (shape.radial) {
    PaintRadial(sprite, rect, color, shape.startDegrees, shape.sweepDegrees);
  } else {
    const Vector2 low = shape.visible.min(), high = shape.visible.max();
    // Listed around the edge, as the triangle fan in FillFractions needs; a crossed order would
    // fold the shape.
    const Vector2 corners[4] = {low, {low.x, high.y}, high, {high.x, low.y}};
    FillFractions(rect, corners, 4, color, sprite);
  }
  if (sprite != nullptr) list_.PopTextureID();
}

void ElementPainter::PaintRadial(const Sprite* sprite, const Rect& rect, ImU32 color, float startDegrees,
                                 float sweepDegrees) {
  const float sign = sweepDegrees < 0.0f ? -1.0f : 1.0f;
  // Capped at a full turn, so that pieces do not overlap and blend twice in a translucent colour.
  const float total = std::min(std::abs(sweepDegrees), 360.0f);
  const Vector2 half = rect.size * 0.5f;
  // Taken from the real proportions: in a 200 by 100 rectangle the upper-right corner lies at
  // about 26.6 degrees, not 45.
  const float cornerAngles[4] = {AngleOf({half.x, half.y}), AngleOf({-half.x, half.y}), AngleOf({-half.x, -half.y}),
                                 AngleOf({half.x, -half.y})};
  // In pieces of at most a quarter turn: each is convex (a wedge of the rectangle).
  for (float done = 0.0f; done < total; done += 90.0f) {
    const float from = startDegrees + sign * done;
    // A sweep of 225 degrees gives pieces of 90, 90 and 45.
    const float span = std::min(90.0f, total - done);
    Vector2 polygon[kMaxPolygon];
    int count = 0;
    polygon[count++] = Vector2{0.5f};
    polygon[count++] = EdgePoint(rect, from);
    // The corners the piece passes, in the order it reaches them.
    float turns[4];
    int corners = 0;
    for (const float corner : cornerAngles) {
      const float turn = TurnFrom(from, corner, sign);
      // Strictly inside the piece, as a corner at either end is already covered by an edge point.
      // On a square, a piece from 90 turning -90 passes the corner at 45 and gives centre, top
      // middle, upper-right corner, right middle.
      if (turn > 0.0f && turn < span) turns[corners++] = turn;
    }
    // At most four: an insertion sort (std::sort here trips a false array-bounds warning in GCC 12).
    for (int i = 1; i < corners; ++i) {
      for (int j = i; j > 0 && turns[j] < turns[j - 1]; --j) std::swap(turns[j], turns[j - 1]);
    }
    for (int i = 0; i < corners; ++i) polygon[count++] = EdgePoint(rect, from + sign * turns[i]);
    polygon[count++] = EdgePoint(rect, from + sign * span);
    FillFractions(rect, polygon, count, color, sprite);
  }
}

// Needs a convex outline of 3 to kMaxPolygon points, given in order around the edge.
void ElementPainter::FillFractions(const Rect& rect, const Vector2* fractions, int count, ImU32 color,
                                   const Sprite* sprite) {
  ImVec2 points[kMaxPolygon];
  for (int i = 0; i < count; ++i) {
    // Projection comes before PrimReserve, because reserved vertices and indices must be written
    // in full; giving up after it would leave gaps in the list.
    if (!projection_.ToFrame(rect.position + fractions[i] * rect.size, points[i])) return;
  }
  const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
  list_.PrimReserve((count - 2) * 3, count);
  // Read after PrimReserve, which may start a new vertex offset and reset this index, and before
  // PrimWriteVtx, which advances it.
  const auto base = static_cast<ImDrawIdx>(list_._VtxCurrentIdx);
  for (int i = 0; i < count; ++i) {
    // Our textures' rows run from the bottom up, as the fractions do.
    const Vector2 uv = sprite != nullptr ? sprite->UvAt(fractions[i]) : Vector2{white.x, white.y};
    list_.PrimWriteVtx(points[i], ImVec2(uv.x, uv.y), color);
  }
  // A fan around the first point: four points give the triangles 0, 1, 2 and 0, 2, 3.
  for (int i = 1; i + 1 < count; ++i) {
    list_.PrimWriteIdx(base);
    list_.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
    list_.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
  }
}

void ElementPainter::PaintText(const Text& text, const Rect& rect, const RectPlacement& placement, ImU32 color) {
  const std::string& shown = text.shownText();
  if (shown.empty()) return;
  ImVec2 lowLeft, upLeft, upRight;
  if (!projection_.ToFrame(rect.min(), lowLeft) || !projection_.ToFrame({rect.min().x, rect.max().y}, upLeft) ||
      !projection_.ToFrame(rect.max(), upRight)) {
    return;
  }
  // Frame pixels per canvas unit, read off the projected rectangle (a world panel shrinks with distance).
  ImVec2 unitEnd;
  // One element unit up from the lower-left corner, so the element's scale enlarges the font: size
  // 14 at scale 2 gives 28 pixels where the canvas maps one to one.
  projection_.ToFrame(rect.min() + Vector2{0.0f, placement.scale.y}, unitEnd);
  const float pixelsPerUnit = std::abs(unitEnd.y - lowLeft.y);
  const float size = static_cast<float>(text.fontSize) * pixelsPerUnit;
  if (size < 1.0f) return;
  const float left = std::min(upLeft.x, upRight.x), right = std::max(upLeft.x, upRight.x);
  const float top = std::min(upLeft.y, lowLeft.y), bottom = std::max(upLeft.y, lowLeft.y);

  const auto anchor = static_cast<int>(text.alignment);
  // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, so column 2 and
  // row 1.
  const int column = anchor % 3, row = anchor / 3;  // left, centre, right; upper, middle, lower
  const int lineCount = 1 + static_cast<int>(std::count(shown.begin(), shown.end(), '\n'));
  const float blockHeight = size * static_cast<float>(lineCount);
  float y = row == 0 ? top : row == 1 ? (top + bottom - blockHeight) * 0.5f : bottom - blockHeight;

  const std::vector<TextRun>& runs = text.runs();
  const char* data = shown.data();
  size_t lineBegin = 0;
  // With <=, a text ending in a newline still has its last, empty line, matching lineCount; after
  // the last line, lineBegin is size + 1 and the loop ends.
  while (lineBegin <= shown.size()) {
    size_t lineEnd = shown.find('\n', lineBegin);
    if (lineEnd == std::string::npos) lineEnd = shown.size();
    // Each run's part of this line, measured, then drawn from the aligned start.
    float width = 0.0f;
    for (const TextRun& run : runs) {
      // Cuts the run to this line: for "ab\ncd" in one run of 5 bytes, the second line takes bytes
      // 3 to 5.
      const size_t b = std::max(run.begin, lineBegin), e = std::min(run.begin + run.length, lineEnd);
      if (b < e) width += fonts_.Face(run.bold)->CalcTextSizeA(size, FLT_MAX, 0.0f, data + b, data + e).x;
    }
    // A line wider than the rectangle is not wrapped: centred it runs over both sides,
    // right-aligned over the left.
    float x = column == 0 ? left : column == 1 ? (left + right - width) * 0.5f : right - width;
    for (const TextRun& run : runs) {
      const size_t b = std::max(run.begin, lineBegin), e = std::min(run.begin + run.length, lineEnd);
      if (b >= e) continue;
      const ImFont* face = fonts_.Face(run.bold);
      list_.AddText(face, size, ImVec2(x, y), color, data + b, data + e);
      // Advances by the same measure that made up `width`, so the runs end where the alignment
      // expects.
      x += face->CalcTextSizeA(size, FLT_MAX, 0.0f, data + b, data + e).x;
    }
    y += size;
    lineBegin = lineEnd + 1;
  }
}

}  // namespace engine::ui
