/*
 * Builds the widgets the front-end scenes share: a camera with a canvas, the logo, labelled
 * buttons and thin frames. Each builder makes its objects under the parent it is given and returns
 * a reference, so the caller can go on placing children or adding click listeners. SceneCanvas
 * comes first, since the transform it returns is the root the other builders hang from. The emblem
 * in the logo is computed pixel by pixel once and its texture is then shared by every logo.
 */
#include "content/menu/MenuWidgets.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Sprite.h"

namespace content::menu_widgets {
namespace {

namespace ui = engine::ui;
using ui_elements::At;
using ui_elements::Fill;
using ui_elements::Label;
using ui_elements::Panel;

constexpr int kEmblemSize = 128;

// The emblem, painted pixel by pixel: a watchtower on its legs inside a hazard-yellow ring, over a
// band of hazard stripes, on a transparent ground.
engine::TexturePtr PaintEmblem() {
  // The static local runs the painting lambda on the first call only; later calls hand out the
  // same texture, so nobody should paint on it afterwards.
  static const engine::TexturePtr emblem = [] {
    auto texture = std::make_shared<engine::Texture2D>(kEmblemSize, kEmblemSize, "Logo_Emblem");
    texture->Fill({0.0f, 0.0f, 0.0f, 0.0f});
    const engine::Color ring{0.96f, 0.72f, 0.12f};
    const engine::Color disc{0.1f, 0.12f, 0.11f};
    const engine::Color tower{0.93f, 0.93f, 0.9f};
    const engine::Color stripe{0.08f, 0.08f, 0.08f};
    // With 128 pixels the centre is 63.5, between pixels 63 and 64, which keeps the disc
    // symmetrical.
    const float centre = (kEmblemSize - 1) / 2.0f;
    for (int y = 0; y < kEmblemSize; ++y) {
      for (int x = 0; x < kEmblemSize; ++x) {
        const float distance = std::hypot(x - centre, y - centre);
        // Pixels beyond the radius keep the transparent fill; those from just over 55 up to 63
        // form the ring. The ring is tested before the band, so the stripes stop at its inner
        // edge.
        if (distance > 63.0f) continue;
        const bool band = y >= 22 && y < 40;  // the stripes across the lower part of the disc
        if (distance > 55.0f) {
          texture->SetPixel(x, y, ring);
        } else if (band) {
          // Pixels with equal x + y share a colour, which makes the stripes diagonal and 8 steps
          // wide: a sum of 120 gives 15, odd, so dark; 128 gives 16, even, so yellow.
          texture->SetPixel(x, y, ((x + y) / 8) % 2 == 0 ? ring : stripe);
        } else {
          texture->SetPixel(x, y, disc);
        }
      }
    }
    // Fills a rectangle in the tower colour; x1 and y1 are exclusive, and nothing clips the
    // coordinates here.
    const auto fill = [&](int x0, int y0, int x1, int y1) {
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) texture->SetPixel(x, y, tower);
      }
    };
    // Two splayed legs and a cross brace, the cabin with its window slit, and the roof.
    for (int y = 40; y < 78; ++y) {
      // Integer division moves the legs outward one pixel for every four rows down: at y = 77 the
      // splay is 0 and the left leg covers x 48 to 52, at y = 40 it is 9 and the leg covers 39 to
      // 43.
      const int splay = (78 - y) / 4;
      fill(48 - splay, y, 53 - splay, y + 1);
      fill(75 + splay, y, 80 + splay, y + 1);
    }
    fill(48, 56, 80, 60);
    fill(42, 78, 86, 100);
    // The slit is two rows in the disc colour, drawn after the cabin because the cabin's fill
    // would cover it.
    for (int x = 48; x < 80; ++x) texture->SetPixel(x, 90, disc), texture->SetPixel(x, 91, disc);
    // The roof loses a pixel on each side per row, from x 36 to 91 at y = 100 to x 47 to 80 at y =
    // 111.
    for (int y = 100; y < 112; ++y) fill(36 + (y - 100), y, 92 - (y - 100), y + 1);
    return texture;
  }();
  return emblem;
}

}  // namespace

// Every call creates another camera tagged MainCamera, so call it once per scene.
engine::Transform& SceneCanvas(engine::World& world, std::string_view name, int sortingOrder) {
  engine::GameObject& cameraObject = world.CreateObject("MenuCamera");
  cameraObject.SetTag("MainCamera");
  cameraObject.AddComponent<engine::Camera>().backgroundColor = engine::Color(palette::kNight);
  engine::GameObject& canvas = world.CreateObject(std::string(name));
  canvas.AddComponent<ui::RectTransform>();
  canvas.AddComponent<ui::Canvas>().sortingOrder = sortingOrder;
  return canvas.transform();
}

engine::GameObject& Logo(std::string_view name, engine::Transform& parent, const ui_elements::Placement& placement) {
  engine::GameObject& logo = ui_elements::Element(name, parent, placement);
  ui::Image& emblem =
      Panel("Emblem", logo.transform(), At({0.0f, 0.5f}, {0.0f, 0.0f}, {280.0f, 280.0f}), {1.0f, 1.0f, 1.0f, 1.0f});
  emblem.sprite = std::make_shared<const ui::Sprite>(ui::Sprite::Whole("Logo_Emblem", PaintEmblem()));
  Label("Name", logo.transform(), At({0.0f, 0.5f}, {310.0f, 40.0f}, {800.0f, 170.0f}), "<b>EDGEWATCH</b>", 130,
        ui::TextAnchor::MiddleLeft, palette::kInk)
      .SetRichText(true);
  Label("Line", logo.transform(), At({0.0f, 0.5f}, {316.0f, -85.0f}, {800.0f, 60.0f}),
        "HOLD THE LINE. CHECK EVERY FACE.", 40, ui::TextAnchor::MiddleLeft, palette::kHazard);
  return logo;
}

engine::ui::Button& LabelledButton(std::string_view name, engine::Transform& parent,
                                   const ui_elements::Placement& placement, std::string_view text,
                                   const engine::ui::Color& face, const engine::ui::Color& labelColor, int fontSize) {
  engine::GameObject& object = ui_elements::Element(name, parent, placement);
  object.AddComponent<ui::Image>().SetColor(face);  // takes the taps
  auto& button = object.AddComponent<ui::Button>();
  button.selectedColor = {1.0f, 0.82f, 0.55f, 1.0f};  // the keyboard focus shows clearly
  Label("Label", object.transform(), Fill(), text, fontSize, ui::TextAnchor::MiddleCenter, labelColor)
      .SetRichText(true);
  return button;
}

engine::GameObject& Frame(std::string_view name, engine::Transform& parent, float thickness,
                          const engine::ui::Color& color) {
  engine::GameObject& frame = ui_elements::Element(name, parent, Fill());
  // Each bar is anchored along its whole edge, so a size of zero in that direction means full
  // length, and its pivot lies on the edge so that the thickness grows inward. The frame therefore
  // follows the parent's size.
  Panel("Top", frame.transform(), {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, thickness}}, color);
  Panel("Bottom", frame.transform(), {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, thickness}},
        color);
  Panel("Left", frame.transform(), {{0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {thickness, 0.0f}}, color);
  Panel("Right", frame.transform(), {{1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}, {0.0f, 0.0f}, {thickness, 0.0f}}, color);
  return frame;
}

}  // namespace content::menu_widgets
