#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/CanvasGroup.h"
#include "game/frontend/UIFader.h"
#include "tests/support/Harness.h"

using testing_support::Harness;

namespace {

constexpr float kQuarter = 0.25f;  // frames of a quarter second land fades on exact fractions

// A black screen: a group and its fader on one object, stepped once so both are awake.
struct FadeFixture {
  Harness harness;
  engine::ui::CanvasGroup* group = nullptr;
  game::UIFader* fader = nullptr;

  explicit FadeFixture(float startAlpha) {
    engine::GameObject& screen = harness.world().CreateObject("BlackFade");
    group = &screen.AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(startAlpha);
    fader = &screen.AddComponent<game::UIFader>();
    harness.Step(1, kQuarter);
  }
  void Step(int frames = 1) { harness.Step(frames, kQuarter); }
};

}  // namespace

TEST(UIFader, takes_its_group_and_fades_in_frame_by_frame_from_the_frame_it_starts) {
  FadeFixture fixture(0.0f);
  fixture.fader->FadeIn();
  // The first step comes at once; the opacity reaches 1 after a second and the fade ends a frame later.
  for (float expected : {0.25f, 0.5f, 0.75f, 1.0f}) {
    EXPECT_FLOAT_EQ(fixture.group->alpha(), expected);
    EXPECT_TRUE(fixture.fader->IsFading());
    fixture.Step();
  }
  EXPECT_FALSE(fixture.fader->IsFading());
  EXPECT_EQ(fixture.group->alpha(), 1.0f);
}

TEST(UIFader, a_new_fade_replaces_the_running_one_and_starts_from_the_current_opacity) {
  FadeFixture fixture(0.0f);
  fixture.fader->FadeIn();
  fixture.Step();  // 0.5
  fixture.fader->FadeOut();
  // From 0.5 down to 0 over the whole second, with nothing of the fade in left.
  for (float expected : {0.375f, 0.25f, 0.125f, 0.0f}) {
    EXPECT_FLOAT_EQ(fixture.group->alpha(), expected);
    fixture.Step();
  }
  EXPECT_FALSE(fixture.fader->IsFading());
  fixture.Step(8);
  EXPECT_EQ(fixture.group->alpha(), 0.0f);
}

TEST(UIFader, a_fade_to_the_opacity_it_has_still_takes_the_whole_duration) {
  FadeFixture fixture(1.0f);
  fixture.fader->FadeIn(0.5f);
  fixture.Step();
  EXPECT_TRUE(fixture.fader->IsFading());
  fixture.Step();
  EXPECT_FALSE(fixture.fader->IsFading());
  EXPECT_EQ(fixture.group->alpha(), 1.0f);
}

TEST(UIFader, durations_that_cannot_run_set_the_target_at_once) {
  const float cases[] = {0.0f, -2.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  for (float duration : cases) {
    SCOPED_TRACE(duration);
    FadeFixture fixture(0.6f);
    fixture.fader->FadeOut(0.1f);  // a fade already running is replaced too
    fixture.fader->FadeIn(duration);
    EXPECT_EQ(fixture.group->alpha(), 1.0f);
    EXPECT_FALSE(fixture.fader->IsFading());
    fixture.Step(4);
    EXPECT_EQ(fixture.group->alpha(), 1.0f);
    EXPECT_EQ(
        fixture.harness.LoggedCount(engine::LogLevel::Warning,
                                    "UIFader on 'BlackFade' was asked for a fade of inf seconds; it ends at once"),
        std::isinf(duration) ? 1u : 0u);
  }
}

TEST(UIFader, a_fader_without_a_group_logs_an_error_and_does_nothing) {
  Harness harness;
  engine::GameObject& object = harness.world().CreateObject("GameLogo");
  auto& fader = object.AddComponent<game::UIFader>();
  fader.FadeIn();
  EXPECT_FALSE(fader.IsFading());
  EXPECT_TRUE(harness.Logged(engine::LogLevel::Error, "UIFader on 'GameLogo' has no CanvasGroup to fade"));
}
