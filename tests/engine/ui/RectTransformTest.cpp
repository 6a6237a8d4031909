/*
 * Checks where interface rectangles end up, from anchors, pivots, offsets, scales and the kind of
 * canvas above them. Elements are created through the fixture, and their resolved rectangles are
 * compared with values worked out by hand. Two sets of units matter throughout: canvasRect gives
 * the place after scaling, while rect gives the element's own unscaled rectangle measured from its
 * pivot. The tests cover screen canvases, a canvas placed in the world and an element with no
 * canvas.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

using engine::Vector2;
using engine::Vector3;
using ui_testing::Layout;
using ui_testing::UiFixture;
namespace ui = engine::ui;

namespace {

// One layout with its expected result on both screen shapes. The layout's values are, in order,
// the lower and upper anchors, the pivot, the offset from the anchors and the size added to the
// anchored span.
struct LayoutCase {
  const char* name;
  Layout layout;
  Vector2 landscapeCorner;  // lower-left corner on a 1280 x 720 screen
  Vector2 portraitCorner;   // on a 720 x 1280 screen
  Vector2 landscapeSize;
  Vector2 portraitSize;
};

// Size is the anchor span times the parent's size plus the added size, and the corner lies pivot ×
// size below and left of the pivot point. The left column on the landscape screen is 0.25 × 1280 =
// 320 wide and 720 - 100 = 620 high; its pivot is at the top, so its corner is at y = 720 - 620 =
// 100.
const LayoutCase kLayoutCases[] = {
    {"stretched over the whole canvas",
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
     {0, 0},
     {0, 0},
     {1280, 720},
     {720, 1280}},
    {"stretched with a 20 pixel margin",
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}},
     {20, 20},
     {20, 20},
     {1240, 680},
     {680, 1240}},
    {"a bar along the top edge",
     {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}},
     {0, 640},
     {0, 1200},
     {1280, 80},
     {720, 80}},
    {"the upper-right corner, inset by its pivot",
     {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}},
     {1170, 660},
     {610, 1220},
     {100, 50},
     {100, 50}},
    {"the lower-left corner", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 50}}, {10, 10}, {10, 10}, {100, 50}, {100, 50}},
    {"the centre, offset",
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -20}, {200, 100}},
     {570, 290},
     {290, 570},
     {200, 100},
     {200, 100}},
    {"a left column, its pivot at the top",
     {{0, 0}, {0.25f, 1}, {0, 1}, {0, 0}, {0, -100}},
     {0, 100},
     {0, 100},
     {320, 620},
     {180, 1180}},
};

// Compares within a thousandth of a unit, since scaled layouts pass through fractions such as 2/3
// that floats cannot hold exactly.
void ExpectRect(const ui::Rect& rect, Vector2 corner, Vector2 size, const char* name) {
  EXPECT_NEAR(rect.position.x, corner.x, 1e-3f) << name;
  EXPECT_NEAR(rect.position.y, corner.y, 1e-3f) << name;
  EXPECT_NEAR(rect.size.x, size.x, 1e-3f) << name;
  EXPECT_NEAR(rect.size.y, size.y, 1e-3f) << name;
}

}  // namespace

TEST(RectTransform, anchored_layouts_resolve_on_landscape_and_portrait_screens) {
  for (const bool portrait : {false, true}) {
    // The screen size is fixed when the fixture is built, so each orientation gets a fixture of
    // its own.
    UiFixture scene(portrait ? 720 : 1280, portrait ? 1280 : 720);
    for (const LayoutCase& c : kLayoutCases) {
      const auto& rect = scene.Element(c.name, c.layout).GetComponent<ui::RectTransform>()->canvasRect();
      ExpectRect(rect, portrait ? c.portraitCorner : c.landscapeCorner, portrait ? c.portraitSize : c.landscapeSize,
                 c.name);
    }
  }
}

TEST(RectTransform, children_lay_out_in_their_parent_and_scale_about_its_pivot) {
  UiFixture scene;
  engine::GameObject& panel = scene.Element("Panel", ui_testing::At({100, 100}, {400, 200}));
  panel.GetComponent<ui::RectTransform>()->SetLocalScale({0.5f, 0.5f, 1.0f});  // pivot at its lower-left
  engine::GameObject& child = scene.Element("Child", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 40}}, &panel);
  // Scaling about the lower-left pivot keeps that corner at (100, 100) and halves the size to 200
  // x 100. The child hangs from the panel's upper-right corner, now at (300, 200), and its 100 x
  // 40 becomes 50 x 20, which puts its corner at (250, 180).
  ExpectRect(panel.GetComponent<ui::RectTransform>()->canvasRect(), {100, 100}, {200, 100}, "panel");
  ExpectRect(child.GetComponent<ui::RectTransform>()->canvasRect(), {250, 180}, {50, 20}, "child");
  // Its own rectangle stays in its own units.
  ExpectRect(child.GetComponent<ui::RectTransform>()->rect(), {-100, -40}, {100, 40}, "child's own");
  // The canvas position is that of the pivot, here the child's upper-right corner, not its
  // lower-left one.
  EXPECT_EQ(child.GetComponent<ui::RectTransform>()->canvasPosition(), Vector2(300, 200));

  // An object without a rectangle of its own fills its parent.
  engine::GameObject& group = scene.harness.world().CreateObject("Group", &panel.transform());
  engine::GameObject& inner = scene.Element("Inner", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &group);
  ExpectRect(inner.GetComponent<ui::RectTransform>()->canvasRect(), {100, 100}, {200, 100}, "inner");
}

TEST(RectTransform, a_canvas_scaled_with_the_screen_keeps_the_interface_in_proportion) {
  struct ScaleCase {
    int width, height;
    float match;
    float scale;
  };
  // The scale blends the width and height ratios as powers: (width/1920)^(1 - match) ×
  // (height/1080)^match. At 1280 x 720 both ratios are 2/3, so the match makes no difference
  // there.
  const ScaleCase cases[] = {
      {1920, 1080, 0.5f, 1.0f},
      {1280, 720, 0.5f, 2.0f / 3.0f},
      {720, 1280, 0.5f, 2.0f / 3.0f},  // sqrt(720/1920 × 1280/1080)
      {720, 1280, 0.0f, 0.375f},       // follows the width alone
      {720, 1280, 1.0f, 1280.0f / 1080.0f},
  };
  for (const ScaleCase& c : cases) {
    UiFixture scene(c.width, c.height);
    scene.canvas.referenceResolution = {1920, 1080};
    scene.canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scene.canvas.scaleFactor(), c.scale, 1e-4f) << c.width << "x" << c.height << " match " << c.match;
    // A 300 x 150 element in the upper-right corner keeps its place in pixels of the screen.
    auto& rect =
        *scene.Element("Corner", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {300, 150}}).GetComponent<ui::RectTransform>();
    // At 1280 x 720 the element covers 200 x 100 pixels, so its corner is at (1280 - 200, 720 -
    // 100) = (1080, 620).
    ExpectRect(rect.canvasRect(), {c.width - 300 * c.scale, c.height - 150 * c.scale}, {300 * c.scale, 150 * c.scale},
               "corner");
    // A stretched element's own width is in canvas units.
    auto& bar = *scene.Element("Bar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 10}}).GetComponent<ui::RectTransform>();
    // Dividing by the scale turns pixels back into canvas units: 1280 / (2/3) = 1920.
    EXPECT_NEAR(bar.rect().width(), c.width / c.scale, 1e-2f);
  }
}

TEST(RectTransform, a_world_space_canvas_places_its_panel_in_the_scene) {
  UiFixture scene;
  engine::GameObject& panelObject = scene.harness.world().CreateObject("DecisionPanel");
  auto& panelRect = panelObject.AddComponent<ui::RectTransform>();
  panelRect.SetSizeDelta({200, 100});
  auto& panel = panelObject.AddComponent<ui::Canvas>();
  panel.renderMode = ui::RenderMode::WorldSpace;
  panelObject.transform().SetPosition({1.0f, 2.0f, -5.0f});
  panelObject.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  EXPECT_FLOAT_EQ(panel.scaleFactor(), 1.0f);

  engine::GameObject& button = scene.Element("Approve", {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {50, 20}}, &panelObject);
  const auto corners = button.GetComponent<ui::RectTransform>()->GetWorldCorners();
  // The panel's 200 x 100 units at a scale of 0.01 span 2 x 1 in the world, centred on (1, 2), so
  // its lower-right corner is (2, 1.5). The button measures 0.5 x 0.2 from there. Corners run from
  // lower left to upper left, upper right and lower right.
  const Vector3 expected[4] = {{1.5f, 1.5f, -5.0f}, {1.5f, 1.7f, -5.0f}, {2.0f, 1.7f, -5.0f}, {2.0f, 1.5f, -5.0f}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(glm::distance(corners[static_cast<size_t>(i)], expected[i]), 0.0f, 1e-5f) << "corner " << i;
  }
  // The button belongs to the canvas on its own panel, not to the fixture's screen canvas.
  EXPECT_EQ(button.GetComponent<ui::RectTransform>()->canvas(), &panel);
}

TEST(RectTransform, an_element_under_no_canvas_has_no_place) {
  UiFixture scene;
  engine::GameObject& loose = scene.harness.world().CreateObject("Loose");
  auto& rect = loose.AddComponent<ui::RectTransform>();
  rect.SetSizeDelta({40, 30});
  EXPECT_EQ(rect.canvas(), nullptr);
  // The size on a canvas is zero without one, but the element's own rectangle still follows from
  // its size delta.
  EXPECT_EQ(rect.canvasRect().size, Vector2(0.0f));
  EXPECT_EQ(rect.rect().size, Vector2(40, 30));
}
