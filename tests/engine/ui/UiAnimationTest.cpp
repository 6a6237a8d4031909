/*
 * Plays one clip on a panel and its child in a headless engine and checks the values it leaves in
 * their components. Nothing starts the player by hand: it holds the clip when the build ends, and
 * stepping the harness does the rest.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/Harness.h"

using testing_support::Harness;

TEST(UiAnimation, a_clip_drives_a_panels_opacity_position_scale_and_fill) {
  Harness harness;
  auto clip = std::make_shared<engine::AnimationClip>("PanelIn", 1.0f);
  clip->AddFloatKey("", "CanvasGroup", "alpha", 0.0f, 0.0f);
  clip->AddFloatKey("", "CanvasGroup", "alpha", 1.0f, 1.0f);
  clip->AddFloatKey("", "RectTransform", "anchoredPosition.y", 0.0f, -200.0f);
  // Halfway from -200 to 0 is -100, and the tolerance of 4 checked below is 0.02 s at 200 units a
  // second.
  clip->AddFloatKey("", "RectTransform", "anchoredPosition.y", 1.0f, 0.0f);
  clip->AddFloatKey("", "RectTransform", "localScale.x", 1.0f, 2.0f);
  // The empty path of the other keys is the player's own object; this one names its child.
  clip->AddFloatKey("Bar", "Image", "fillAmount", 1.0f, 0.25f);

  harness.world().BeginBuild();
  engine::GameObject& panel = harness.world().CreateObject("Panel");
  panel.AddComponent<engine::ui::RectTransform>();
  auto& group = panel.AddComponent<engine::ui::CanvasGroup>();
  engine::GameObject& bar = harness.world().CreateObject("Bar", &panel.transform());
  bar.AddComponent<engine::ui::RectTransform>();
  auto& image = bar.AddComponent<engine::ui::Image>();
  auto& player = panel.AddComponent<engine::Animation>();
  player.clip = clip;
  player.AddClip(clip);
  harness.world().EndBuild();

  harness.StepSeconds(0.5f);
  EXPECT_NEAR(group.alpha(), 0.5f, 0.02f);
  EXPECT_NEAR(panel.GetComponent<engine::ui::RectTransform>()->anchoredPosition().y, -100.0f, 4.0f);
  // That makes 1.1 s, past the clip's one second: the last keys must hold exactly, where a clip
  // that wrapped round would be back near an opacity of 0.1.
  harness.StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
  EXPECT_FLOAT_EQ(panel.GetComponent<engine::ui::RectTransform>()->localScale().x, 2.0f);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.25f);
}
