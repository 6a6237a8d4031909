/*
 * Checks how canvas groups change what lies beneath them in the hierarchy: the alpha their
 * children are drawn with, and whether taps stop at them.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using ui_testing::At;
using ui_testing::UiFixture;
namespace ui = engine::ui;

TEST(CanvasGroup, opacity_multiplies_through_nested_groups_into_every_child) {
  UiFixture scene;
  engine::GameObject& popup = scene.Panel("Popup", At({0, 0}, {400, 400}));
  engine::GameObject& content = scene.Element("Content", At({0, 0}, {400, 400}), &popup);
  engine::GameObject& label = scene.Element("Label", At({0, 0}, {100, 40}), &content);
  auto& text = label.AddComponent<ui::Text>();
  text.color = {1.0f, 0.5f, 0.0f, 0.8f};
  auto& outer = popup.AddComponent<ui::CanvasGroup>();
  auto& inner = content.AddComponent<ui::CanvasGroup>();
  outer.SetAlpha(0.5f);
  inner.SetAlpha(0.5f);

  // Both groups apply: 0.8 * 0.5 * 0.5 = 0.2. The popup's own image below lies only under the
  // outer group and gets 0.5.
  EXPECT_FLOAT_EQ(text.drawColor().a, 0.8f * 0.25f);
  EXPECT_FLOAT_EQ(text.drawColor().g, 0.5f);  // only the alpha changes
  EXPECT_FLOAT_EQ(popup.GetComponent<ui::Image>()->drawColor().a, 0.5f);

  inner.SetEnabled(false);  // a group switched off counts for nothing
  // With the inner group off only the outer one counts: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(text.drawColor().a, 0.8f * 0.5f);
  outer.SetAlpha(0.0f);
  EXPECT_FLOAT_EQ(text.drawColor().a, 0.0f);
}

TEST(CanvasGroup, alpha_is_kept_between_zero_and_one) {
  UiFixture scene;
  auto& group = scene.canvasObject.AddComponent<ui::CanvasGroup>();
  // Each pair is the value set and the value expected. NaN needs its own case because every
  // ordered comparison with it is false, so a plain range check can let it through.
  const float cases[][2] = {
      {1.5f, 1.0f}, {-0.25f, 0.0f}, {0.3f, 0.3f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const auto& c : cases) {
    group.SetAlpha(c[0]);
    EXPECT_FLOAT_EQ(group.alpha(), c[1]) << "set " << c[0];
  }
}

TEST(CanvasGroup, a_group_that_does_not_block_lets_taps_through_to_what_lies_below) {
  UiFixture scene;
  ui::Button& button = scene.MakeButton("Play", At({100, 100}, {200, 100}));
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  // Added after the button and covering the whole canvas, so it lies on top of it.
  engine::GameObject& blackScreen = scene.Panel("BlackScreen", At({0, 0}, {1280, 720}));
  auto& fade = blackScreen.AddComponent<ui::CanvasGroup>();
  fade.SetAlpha(0.0f);
  scene.Tap({150, 150});
  EXPECT_EQ(clicks, 0);  // faded out, but still blocking
  // Alpha stays at 0 here, so this flag alone makes the difference between the two taps.
  fade.blocksRaycasts = false;
  scene.Tap({150, 150});
  EXPECT_EQ(clicks, 1);
}
