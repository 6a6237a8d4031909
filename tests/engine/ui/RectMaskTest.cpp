#include <gtest/gtest.h>

#include "engine/ui/RectMask.h"
#include "tests/engine/ui/UiFixture.h"

using engine::Vector2;
using ui_testing::At;
using ui_testing::UiFixture;
namespace ui = engine::ui;

namespace {

// A ticker's strip: a mask from x 100 to 300, and a line four times as wide that runs under it.
struct Strip : UiFixture {
  engine::GameObject& strip = Element("Strip", At({100, 100}, {200, 50}));
  ui::RectMask& mask = strip.AddComponent<ui::RectMask>();
  engine::GameObject& line = Panel("Line", At({-50, 0}, {800, 50}), &strip);
};

}  // namespace

TEST(RectMask, a_touch_over_a_clipped_away_part_of_a_child_is_not_over_it) {
  Strip scene;
  // A panel inside the line, from x 400 to 500 on screen: wholly outside the strip.
  engine::GameObject& hidden = scene.Panel("Hidden", At({350, 0}, {100, 50}), &scene.line);
  EXPECT_EQ(scene.eventSystem.Raycast({200, 125}), &scene.line);
  EXPECT_EQ(scene.eventSystem.Raycast({75, 125}), nullptr);   // the line is there, but clipped away
  EXPECT_EQ(scene.eventSystem.Raycast({450, 125}), nullptr);  // so is everything below it
  EXPECT_TRUE(scene.line.GetComponent<ui::RectTransform>()->canvasRect().Contains({75, 125}));

  scene.mask.SetEnabled(false);  // a mask switched off clips nothing
  EXPECT_EQ(scene.eventSystem.Raycast({75, 125}), &scene.line);
  EXPECT_EQ(scene.eventSystem.Raycast({450, 125}), &hidden);
}

TEST(RectMask, masks_inside_masks_show_only_where_all_of_them_overlap) {
  Strip scene;
  // An inner mask from x 250 to 550 inside the line, and a panel that fills the screen width in it.
  engine::GameObject& inner = scene.Element("Inner", At({200, 0}, {300, 50}), &scene.line);
  inner.AddComponent<ui::RectMask>();
  engine::GameObject& deep = scene.Panel("Deep", At({-300, 0}, {1280, 50}), &inner);
  struct Case {
    float x;
    engine::GameObject* expected;
  };
  const Case cases[] = {
      {120, &scene.line},  // inside the strip, left of the inner mask
      {270, &deep},        // inside both
      {320, nullptr},      // inside the inner mask, outside the strip
      {60, nullptr},       // outside both
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(scene.eventSystem.Raycast({c.x, 125}), c.expected);
  }
}

TEST(RectMask, a_button_is_clicked_only_through_its_shown_part) {
  Strip scene;
  ui::Button& button = scene.MakeButton("Headline", At({150, 0}, {200, 50}), &scene.line);  // x 200 to 400
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  scene.Tap({350, 125});  // on the button, past the strip's end
  EXPECT_EQ(clicks, 0);
  scene.Tap({250, 125});
  EXPECT_EQ(clicks, 1);
}
