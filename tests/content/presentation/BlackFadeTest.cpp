// The gameplay overlay's black fade: transparent and letting touches through until it is asked for,
// then fading to black and back on its fader.

#include <gtest/gtest.h>

#include "content/presentation/Overlay.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/Harness.h"

using testing_support::Harness;

// Builds the presentation overlay in a headless world and follows its black fade through one
// cycle, reading the alpha of the fader's CanvasGroup after stepping game time. The overlay must
// be built between BeginBuild and EndBuild and stepped once before its resting state is checked.
TEST(BlackFade, starts_clear_lets_touches_through_and_fades_to_black_and_back) {
  Harness harness;
  harness.world().BeginBuild();
  const content::PresentationOverlay overlay = content::BuildPresentationOverlay(harness.world(), nullptr);
  harness.world().EndBuild();
  harness.Step();

  ASSERT_NE(overlay.BlackFade, nullptr);
  engine::ui::CanvasGroup* group = overlay.BlackFade->canvasGroup;
  ASSERT_NE(group, nullptr);
  const auto* black = overlay.BlackFade->gameObject().GetComponent<engine::ui::Image>();
  ASSERT_NE(black, nullptr);
  EXPECT_FALSE(black->raycastTarget);
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_EQ(&overlay.BlackFade->transform().parent()->gameObject(), overlay.canvas);

  overlay.BlackFade->FadeIn(0.5f);
  // Halfway through the fade only a value strictly between the ends is asked for, so the curve may
  // change.
  harness.StepSeconds(0.25f);
  EXPECT_GT(group->alpha(), 0.0f);
  EXPECT_LT(group->alpha(), 1.0f);
  // 0.25 + 0.35 = 0.6 seconds, a little past the fade's 0.5.
  harness.StepSeconds(0.35f);
  EXPECT_EQ(group->alpha(), 1.0f);
  EXPECT_FALSE(overlay.BlackFade->IsFading());

  overlay.BlackFade->FadeOut(0.5f);
  harness.StepSeconds(0.6f);
  EXPECT_EQ(group->alpha(), 0.0f);
}
