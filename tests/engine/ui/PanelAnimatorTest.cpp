/*
 * Runs a panel's entrance and exit animation through simulated time and checks its phase, fade,
 * position and scale along the way. Each test builds a Logo, whose entrance starts at once if it
 * is active, then steps the harness by chosen spans and may ask for the exit with PlayOut. Waits
 * that should complete an animation run slightly past its duration, such as 1.1 s for an entrance
 * of 1 s, so that frame rounding cannot leave it just short.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PanelAnimator.h"
#include "tests/engine/ui/UiFixture.h"

using engine::Vector2;
using ui_testing::UiFixture;
namespace ui = engine::ui;
using Phase = ui::PanelAnimator::Phase;

namespace {

// A logo at rest at (0, 100) that comes up from 200 units below, growing from half its size.
struct Logo : UiFixture {
  engine::GameObject* object = nullptr;
  ui::PanelAnimator* animator = nullptr;
  ui::RectTransform* rect = nullptr;

  // The durations and offsets are set, and the active state chosen, before EndBuild, so that the
  // entrance begins with them in place. Tests rely on this when they read the start pose without
  // taking a step.
  explicit Logo(bool startActive = true) {
    harness.world().BeginBuild();
    object = &Panel("Logo", {Vector2{0.5f}, Vector2{0.5f}, Vector2{0.5f}, {0, 100}, {300, 100}});
    animator = &object->AddComponent<ui::PanelAnimator>();
    animator->inDuration = 1.0f;
    animator->outDuration = 0.5f;
    animator->slideFrom = {0, -200};
    animator->scaleFrom = 0.5f;
    object->SetActive(startActive);
    harness.world().EndBuild();
    rect = object->GetComponent<ui::RectTransform>();
  }
  // Asks for the object's alpha afresh on each call and keeps no pointer to a canvas group, so it
  // still works after the group has been destroyed and replaced.
  float alpha() const { return ui::CanvasGroups::Alpha(*object); }
};

}  // namespace

TEST(PanelAnimator, a_panel_switched_on_eases_in_from_its_start_pose_to_its_rest_pose) {
  Logo logo;
  EXPECT_EQ(logo.animator->phase(), Phase::GoingIn);
  EXPECT_FLOAT_EQ(logo.alpha(), 0.0f);
  // The slide offset is added to the rest position: 100 + (-200) = -100.
  EXPECT_FLOAT_EQ(logo.rect->anchoredPosition().y, -100.0f);
  EXPECT_FLOAT_EQ(logo.rect->localScale().x, 0.5f);

  logo.harness.StepSeconds(0.5f);
  EXPECT_GT(logo.alpha(), 0.5f);  // eased: more than half way at half time
  EXPECT_LT(logo.alpha(), 1.0f);
  // Linear motion would be at exactly -100 + 0.5 × 200 = 0 by now, so a height above 0 shows the
  // easing.
  EXPECT_GT(logo.rect->anchoredPosition().y, 0.0f);
  EXPECT_LT(logo.rect->anchoredPosition().y, 100.0f);

  logo.harness.StepSeconds(0.6f);
  EXPECT_EQ(logo.animator->phase(), Phase::Shown);
  EXPECT_FLOAT_EQ(logo.alpha(), 1.0f);
  EXPECT_FLOAT_EQ(logo.rect->anchoredPosition().y, 100.0f);
  EXPECT_FLOAT_EQ(logo.rect->localScale().x, 1.0f);
}

TEST(PanelAnimator, it_runs_on_unscaled_time_unless_told_to_follow_game_time) {
  Logo logo;
  engine::Time::SetTimeScale(0.0f);  // a paused game
  logo.harness.StepSeconds(1.1f);
  EXPECT_EQ(logo.animator->phase(), Phase::Shown);

  // A full second is twice the exit's duration, yet the alpha stays at 1 because game time stands
  // still. The exit moves on only after the time scale, which is set globally, returns to 1.
  logo.animator->unscaledTime = false;
  logo.animator->PlayOut();
  logo.harness.StepSeconds(1.0f);
  EXPECT_EQ(logo.animator->phase(), Phase::GoingOut);
  EXPECT_FLOAT_EQ(logo.alpha(), 1.0f);
  engine::Time::SetTimeScale(1.0f);
  logo.harness.StepSeconds(0.6f);
  EXPECT_TRUE(logo.animator->outFinished());
}

TEST(PanelAnimator, the_out_animation_finishes_once_switches_the_panel_off_and_a_new_switch_on_brings_it_back) {
  Logo logo;
  logo.harness.StepSeconds(1.1f);
  int finished = 0;
  logo.animator->onOutFinished = [&] { ++finished; };
  logo.animator->PlayOut();
  logo.harness.StepSeconds(0.25f);
  EXPECT_FALSE(logo.animator->outFinished());
  EXPECT_TRUE(logo.object->activeSelf());
  EXPECT_LT(logo.alpha(), 1.0f);
  logo.harness.StepSeconds(0.3f);
  EXPECT_TRUE(logo.animator->outFinished());
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(logo.object->activeSelf());
  EXPECT_FLOAT_EQ(logo.rect->anchoredPosition().y, -100.0f);
  // No step follows this call, so a second callback made directly from PlayOut would show in the
  // count.
  logo.animator->PlayOut();  // already out: nothing more
  EXPECT_EQ(finished, 1);

  logo.object->SetActive(true);
  EXPECT_FALSE(logo.animator->outFinished());
  logo.harness.StepSeconds(1.1f);
  EXPECT_FLOAT_EQ(logo.rect->anchoredPosition().y, 100.0f);
  EXPECT_FLOAT_EQ(logo.alpha(), 1.0f);
}

TEST(PanelAnimator, going_out_part_way_in_leaves_from_where_it_is_and_takes_less_time) {
  Logo logo;
  logo.animator->deactivateWhenOut = false;
  logo.harness.StepSeconds(0.2f);
  const float reached = logo.animator->progress();
  logo.animator->PlayOut();
  logo.harness.Step();
  EXPECT_LT(logo.animator->progress(), reached);
  EXPECT_GT(logo.animator->progress(), 0.0f);
  // Leaving from part way takes that part of the exit's 0.5 s. A progress of 0.2, for example,
  // allows 0.5 × 0.2 + 0.05 = 0.15 s, too short for an exit that began from the full pose.
  logo.harness.StepSeconds(0.5f * reached + 0.05f);
  EXPECT_TRUE(logo.animator->outFinished());
  EXPECT_TRUE(logo.object->activeSelf());  // not asked to switch it off
}

TEST(PanelAnimator, an_out_animation_asked_of_a_panel_that_is_switched_off_finishes_at_once) {
  Logo logo(false);
  int finished = 0;
  logo.animator->onOutFinished = [&] { ++finished; };
  // The checks follow without a step: the exit has to complete inside PlayOut itself, callback
  // included.
  logo.animator->PlayOut();
  EXPECT_TRUE(logo.animator->outFinished());
  EXPECT_EQ(finished, 1);
}

TEST(PanelAnimator, a_canvas_group_removed_while_the_panel_fades_is_replaced_and_the_fade_goes_on) {
  Logo logo;
  logo.harness.StepSeconds(0.3f);
  logo.harness.world().Destroy(*logo.object->GetComponent<ui::CanvasGroup>());
  logo.harness.Step();
  logo.harness.StepSeconds(0.8f);
  // The group is looked up again because the earlier one was destroyed. Finding one proves that it
  // was put back, which the alpha alone would not show.
  ASSERT_NE(logo.object->GetComponent<ui::CanvasGroup>(), nullptr);
  EXPECT_FLOAT_EQ(logo.alpha(), 1.0f);
}
