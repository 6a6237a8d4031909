// The interface drawn with ImGui over the scene in a real window, read back pixel by pixel.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/WindowFixture.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using testing_support::Brightness;
namespace ui = engine::ui;

namespace {

class InterfacePixels : public testing_support::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped()) return;
    canvasObject = &harness.world().CreateObject("Canvas");
    canvasObject->AddComponent<ui::Canvas>().scaleWithScreenSize = false;  // units are screen pixels
  }

  // An element with its lower-left corner at `corner` (pixels from the bottom-left).
  engine::GameObject& Element(Vector2 corner, Vector2 size, engine::GameObject* parent = nullptr) {
    engine::GameObject& object =
        harness.world().CreateObject("Element", &(parent != nullptr ? parent : canvasObject)->transform());
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition(corner);
    rect.SetSizeDelta(size);
    return object;
  }
  ui::Image& WhiteImage(Vector2 corner, Vector2 size, engine::GameObject* parent = nullptr) {
    return Element(corner, size, parent).AddComponent<ui::Image>();
  }
  // Lit pixels (any channel above a half) inside a rectangle of the frame.
  static int Ink(const engine::Image& frame, Vector2 corner, Vector2 size) {
    int lit = 0;
    for (int y = static_cast<int>(corner.y); y < static_cast<int>(corner.y + size.y); ++y) {
      for (int x = static_cast<int>(corner.x); x < static_cast<int>(corner.x + size.x); ++x) {
        lit += Brightness(frame.At(x, y)) > 0.5f ? 1 : 0;
      }
    }
    return lit;
  }

  engine::GameObject* canvasObject = nullptr;
};

bool Lit(const Color& c) { return Brightness(c) > 0.9f; }

}  // namespace

TEST_F(InterfacePixels, a_filled_image_draws_only_its_filled_part_from_its_origin) {
  struct Case {
    ui::FillMethod method;
    int origin;
    float amount;
    Vector2 lit, dark;  // offsets inside a 200 x 100 image at (100, 100)
  };
  const Case cases[] = {
      {ui::FillMethod::Horizontal, ui::FillOrigin::kLeft, 0.5f, {90, 50}, {110, 50}},
      {ui::FillMethod::Horizontal, ui::FillOrigin::kRight, 0.5f, {110, 50}, {90, 50}},
      {ui::FillMethod::Vertical, ui::FillOrigin::kBottom, 0.25f, {100, 20}, {100, 30}},
      {ui::FillMethod::Vertical, ui::FillOrigin::kTop, 0.25f, {100, 80}, {100, 70}},
      // Clockwise from the top a quarter turn: the upper-right quarter only.
      {ui::FillMethod::Radial360, ui::FillOrigin::kRadialTop, 0.25f, {150, 75}, {50, 75}},
      // Three quarters from the bottom, clockwise: all but the lower-right quarter.
      {ui::FillMethod::Radial360, ui::FillOrigin::kRadialBottom, 0.75f, {150, 75}, {150, 25}},
  };
  ui::Image& image = WhiteImage({100, 100}, {200, 100});
  image.type = ui::ImageType::Filled;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.SetFillAmount(c.amount);
    const engine::Image frame = DrawFrame();
    EXPECT_TRUE(Lit(frame.At(100 + static_cast<int>(c.lit.x), 100 + static_cast<int>(c.lit.y))));
    EXPECT_FALSE(Lit(frame.At(100 + static_cast<int>(c.dark.x), 100 + static_cast<int>(c.dark.y))));
    if (c.method == ui::FillMethod::Horizontal) {
      EXPECT_NEAR(Ink(frame, {100, 100}, {200, 100}), 100 * 100, 200);  // half its width
    }
  }
  image.SetFillAmount(0.0f);
  EXPECT_EQ(Ink(DrawFrame(), {100, 100}, {200, 100}), 0);
}

TEST_F(InterfacePixels, the_interface_is_drawn_upright_over_the_scene_with_the_origin_at_the_bottom_left) {
  AddCamera().backgroundColor = {0.0f, 0.0f, 0.6f, 1.0f};
  WhiteImage({0, 0}, {50, 30}).color = {1, 0, 0, 1};
  const engine::Image frame = DrawFrame();
  EXPECT_GT(frame.At(10, 10).r, 0.9f);
  EXPECT_LT(frame.At(10, 10).b, 0.1f);
  EXPECT_GT(frame.At(10, 40).b, 0.5f);                 // above it the scene shows
  EXPECT_GT(frame.At(10, frame.height - 10).b, 0.5f);  // and not at the top
}

TEST_F(InterfacePixels, a_group_at_opacity_zero_draws_nothing_below_it_and_half_opacity_blends) {
  engine::GameObject& panel = Element({200, 200}, {100, 100});
  auto& group = panel.AddComponent<ui::CanvasGroup>();
  WhiteImage({0, 0}, {100, 100}, &panel);
  group.SetAlpha(0.0f);
  EXPECT_EQ(Ink(DrawFrame(), {200, 200}, {100, 100}), 0);
  group.SetAlpha(0.5f);
  EXPECT_NEAR(Brightness(DrawFrame().At(250, 250)), 0.5f, 0.05f);
  group.SetAlpha(1.0f);
  EXPECT_TRUE(Lit(DrawFrame().At(250, 250)));
}

TEST_F(InterfacePixels, a_buttons_disabled_and_pressed_looks_differ_from_its_normal_look) {
  ui::Button& button = Element({400, 300}, {160, 60}).AddComponent<ui::Button>();
  button.gameObject().AddComponent<ui::Image>();
  button.targetGraphic = button.gameObject().GetComponent<ui::Image>();
  const Color normal = DrawFrame().At(480, 330);
  button.SetInteractable(false);
  const Color disabled = DrawFrame().At(480, 330);
  EXPECT_TRUE(Lit(normal));
  EXPECT_LT(Brightness(disabled), Brightness(normal) - 0.3f);

  button.SetInteractable(true);
  button.OnPointerDown(ui::PointerEvent{});  // a finger holds it
  const Color pressed = DrawFrame().At(480, 330);
  EXPECT_LT(Brightness(pressed), Brightness(normal) - 0.1f);
  EXPECT_GT(Brightness(pressed), Brightness(disabled));
}

TEST_F(InterfacePixels, bold_runs_are_drawn_heavier_than_plain_ones) {
  ui::Text& text = Element({100, 400}, {600, 80}).AddComponent<ui::Text>();
  text.fontSize = 48;
  text.SetText("HEAVY WORDS");
  const int plain = Ink(DrawFrame(), {100, 400}, {600, 80});
  const float plainWidth = text.preferredWidth();
  text.SetText("<b>HEAVY WORDS</b>");
  const int bold = Ink(DrawFrame(), {100, 400}, {600, 80});
  EXPECT_GT(plain, 500);
  EXPECT_EQ(text.shownText(), "HEAVY WORDS");
  if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")) {
    GTEST_SKIP() << "no bold face installed: bold falls back to the regular face";
  }
  EXPECT_GT(bold, plain * 11 / 10);
  EXPECT_GT(text.preferredWidth(), plainWidth);  // the model measures with the faces it is drawn in
}

TEST_F(InterfacePixels, a_world_space_panel_is_drawn_where_the_main_camera_sees_it) {
  AddCamera();
  engine::GameObject& panelObject = harness.world().CreateObject("World Panel");
  panelObject.AddComponent<ui::RectTransform>().SetSizeDelta({100, 100});
  panelObject.AddComponent<ui::Canvas>().renderMode = ui::RenderMode::WorldSpace;
  panelObject.AddComponent<ui::Image>();
  panelObject.transform().SetPosition({1.0f, 0.0f, -5.0f});
  panelObject.transform().SetLocalScale(Vector3{0.01f});  // a metre across
  engine::Image frame = DrawFrame();
  EXPECT_TRUE(Lit(SeenAt(frame, {1.0f, 0.0f, -5.0f})));
  EXPECT_FALSE(Lit(SeenAt(frame, {-1.0f, 0.0f, -5.0f})));
  EXPECT_FALSE(Lit(SeenAt(frame, {1.0f, 0.8f, -5.0f})));

  panelObject.transform().SetPosition({1.0f, 0.0f, 5.0f});  // behind the camera: not drawn
  frame = DrawFrame();
  int lit = Ink(frame, {0, 0}, {static_cast<float>(frame.width), static_cast<float>(frame.height)});
  EXPECT_EQ(lit, 0);
}

TEST_F(InterfacePixels, a_mask_shows_its_childrens_pixels_only_inside_it_and_nested_masks_intersect) {
  // A strip from x 100 to 300 with a line four times as wide under it.
  engine::GameObject& strip = Element({100, 100}, {200, 50});
  strip.AddComponent<ui::RectMask>();
  engine::GameObject& line = Element({-50, 0}, {400, 50}, &strip);
  WhiteImage({0, 0}, {400, 50}, &line);
  engine::Image frame = DrawFrame();
  EXPECT_TRUE(Lit(frame.At(110, 125)));
  EXPECT_TRUE(Lit(frame.At(290, 125)));
  EXPECT_FALSE(Lit(frame.At(90, 125)));
  EXPECT_FALSE(Lit(frame.At(310, 125)));
  EXPECT_NEAR(Ink(frame, {0, 100}, {600, 50}), 200 * 50, 200);

  // A mask in the line from x 250 to 450 leaves only 250 to 300 of what is inside it.
  engine::GameObject& inner = Element({200, 0}, {200, 50}, &line);
  inner.AddComponent<ui::RectMask>();
  ui::Image& deep = WhiteImage({-300, 0}, {1000, 50}, &inner);
  deep.color = {0, 1, 0, 1};
  frame = DrawFrame();
  EXPECT_GT(frame.At(275, 125).g, 0.9f);
  EXPECT_LT(frame.At(275, 125).r, 0.1f);
  EXPECT_GT(frame.At(240, 125).r, 0.9f);  // the line's white, outside the inner mask
  EXPECT_FALSE(Lit(frame.At(320, 125)));  // inside the inner mask, outside the strip
}

TEST_F(InterfacePixels, an_image_shows_its_region_of_an_atlas_and_a_fill_stays_inside_the_region) {
  // Two regions: a red square on the left, and on the right a square green in its left half, blue in its right.
  auto atlas = std::make_shared<engine::Texture2D>(4, 2, "Icons");
  atlas->SetFilter(engine::Texture2D::Filter::Point);
  for (int y = 0; y < 2; ++y) {
    atlas->SetPixel(0, y, {1, 0, 0, 1});
    atlas->SetPixel(1, y, {1, 0, 0, 1});
    atlas->SetPixel(2, y, {0, 1, 0, 1});
    atlas->SetPixel(3, y, {0, 0, 1, 1});
  }
  ui::Image& icon = WhiteImage({100, 100}, {200, 100});
  icon.sprite = std::make_shared<ui::Sprite>(ui::Sprite::PixelRegion("Food", atlas, {{2, 0}, {2, 2}}));
  engine::Image frame = DrawFrame();
  EXPECT_GT(frame.At(150, 150).g, 0.9f);
  EXPECT_LT(frame.At(150, 150).r, 0.1f);
  EXPECT_GT(frame.At(250, 150).b, 0.9f);
  EXPECT_LT(frame.At(250, 150).r, 0.1f);

  icon.type = ui::ImageType::Filled;
  icon.SetFillAmount(0.5f);  // the region's left half, not the atlas's
  frame = DrawFrame();
  EXPECT_GT(frame.At(150, 150).g, 0.9f);
  EXPECT_LT(frame.At(150, 150).r, 0.1f);
  EXPECT_FALSE(Lit(frame.At(250, 150)));
}

TEST_F(InterfacePixels, a_headline_wider_than_its_masked_strip_is_drawn_only_inside_the_strip) {
  engine::GameObject& strip = Element({200, 300}, {300, 60});
  strip.AddComponent<ui::RectMask>();
  ui::Text& headline = Element({-100, 0}, {900, 60}, &strip).AddComponent<ui::Text>();
  headline.fontSize = 48;
  headline.alignment = ui::TextAnchor::MiddleLeft;
  headline.SetText("BREAKING NEWS: THE BARRIER HOLDS");
  const engine::Image frame = DrawFrame();
  EXPECT_GT(Ink(frame, {200, 300}, {300, 60}), 500);
  EXPECT_EQ(Ink(frame, {100, 290}, {100, 80}), 0);  // left of the strip
  EXPECT_EQ(Ink(frame, {500, 290}, {500, 80}), 0);  // right of it
}
