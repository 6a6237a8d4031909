// The checkpoint's time of day: the hour sets the sun, the sky, the haze and the lamps, a stored hour
// overrides the scene's, and the render system gets its own light back when the scene goes.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "content/world/TimeOfDay.h"
#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/PostEffect.h"
#include "engine/render/RenderSystem.h"
#include "tests/content/WorldFixture.h"

using testing_support::CheckpointWorldFixture;

namespace {

// Returns the harness's one render system, so a value read after a step is what the time of day
// last set there.
engine::RenderSystem& Render(testing_support::Harness& harness) {
  return harness.engine().GetOrAddSystem<engine::RenderSystem>();
}

}  // namespace

TEST_F(CheckpointWorldFixture, by_day_the_lamps_are_out_and_by_night_they_light_the_line) {
  ASSERT_NE(built.timeOfDay, nullptr);
  ASSERT_EQ(built.gateLamps.size(), 2u);
  // Taken before the first step, while the lamps still have the strength they were built with; the
  // night must bring back exactly these values after noon has put the lamps out.
  const float streetLamp = built.streetLights[0]->intensity;
  const float gateLamp = built.gateLamps[0]->intensity;

  // Setting the hour changes nothing by itself; the step after it applies the new look.
  built.timeOfDay->hour = 12.0f;
  harness.Step();
  for (const engine::Light* lamp : built.streetLights) EXPECT_FALSE(lamp->isActiveAndEnabled());
  for (const engine::Light* lamp : built.gateLamps) EXPECT_FALSE(lamp->isActiveAndEnabled());
  EXPECT_GT(built.sun->intensity, 0.9f);
  EXPECT_LT(built.sun->transform().forward().y, -0.5f);  // high, shining down
  // A copy, not a reference, so noon's values are still there to compare with once the night has
  // replaced them.
  const engine::Environment day = Render(harness).environment;
  EXPECT_GT(day.fogDensity, 0.0f);
  EXPECT_EQ(day.fogColor, day.skyHorizon);  // far things melt into the sky
  const engine::Color dayAmbient = Render(harness).ambientLight;

  built.timeOfDay->hour = 23.0f;
  harness.Step();
  for (const engine::Light* lamp : built.streetLights) EXPECT_TRUE(lamp->isActiveAndEnabled());
  for (const engine::Light* lamp : built.gateLamps) EXPECT_TRUE(lamp->isActiveAndEnabled());
  // The lamps must return to full strength, not merely be switched on.
  EXPECT_FLOAT_EQ(built.streetLights[0]->intensity, streetLamp);
  EXPECT_FLOAT_EQ(built.gateLamps[0]->intensity, gateLamp);
  EXPECT_LT(built.sun->intensity, 0.3f);  // the moon
  EXPECT_LT(Render(harness).ambientLight.g, dayAmbient.g * 0.5f);
  EXPECT_LT(Render(harness).environment.skyZenith.b, day.skyZenith.b * 0.5f);
  // The night is graded cool, the moonlight blue.
  ASSERT_NE(built.postEffect, nullptr);
  EXPECT_GT(built.postEffect->tint.b, built.postEffect->tint.r);
  EXPECT_GT(built.sun->color.b, built.sun->color.r);
}

TEST_F(CheckpointWorldFixture, at_dusk_the_sun_is_low_and_warm_and_the_lamps_come_on) {
  built.timeOfDay->hour = 18.5f;
  harness.Step();
  EXPECT_GT(built.sun->transform().forward().y, -0.25f);  // within about 15 degrees of the horizon
  // Warm here means more than twice as much red as blue.
  EXPECT_GT(built.sun->color.r, built.sun->color.b * 2.0f);
  for (const engine::Light* lamp : built.streetLights) EXPECT_TRUE(lamp->isActiveAndEnabled());
}

TEST(DayLook, hours_wrap_round_the_clock_and_keyed_hours_blend_smoothly) {
  const content::DayLook nine = content::DayLookAt(9.0f);
  // 33 is 9 + 24 and -15 is 9 - 24, so both must give the look of nine o'clock, negative hours
  // included.
  EXPECT_FLOAT_EQ(content::DayLookAt(33.0f).sunIntensity, nine.sunIntensity);
  EXPECT_FLOAT_EQ(content::DayLookAt(-15.0f).sunElevation, nine.sunElevation);
  // No jumps: a minute apart, the look hardly moves, across a key and across midnight alike.
  for (float hour : {6.5f, 18.5f, 21.0f, 23.99f}) {
    SCOPED_TRACE(hour);
    // Samples one minute before and one after the hour. For 23.99 the later sample is about
    // 24.007, which wraps past midnight.
    const content::DayLook before = content::DayLookAt(hour - 1.0f / 60.0f);
    const content::DayLook after = content::DayLookAt(hour + 1.0f / 60.0f);
    EXPECT_NEAR(before.sunIntensity, after.sunIntensity, 0.02f);
    EXPECT_NEAR(before.lampLevel, after.lampLevel, 0.02f);
    EXPECT_NEAR(before.skyHorizon.r, after.skyHorizon.r, 0.02f);
  }
}

// The setting can be stored as a whole number or as text, and the variant keeps the two apart so
// that each is written with its own setter.
struct StoredHourCase {
  std::variant<int, std::string> stored;
  float hour;  // what the scene runs at
  bool warned;
};

// Each case gets a freshly built world, so an hour stored by one does not reach the next.
class StoredTimeOfDay : public CheckpointWorldFixture, public testing::WithParamInterface<StoredHourCase> {};

TEST_P(StoredTimeOfDay, a_stored_hour_overrides_the_scenes_and_one_that_is_no_hour_is_ignored_with_a_warning) {
  const StoredHourCase& c = GetParam();
  if (const int* whole = std::get_if<int>(&c.stored)) {
    harness.engine().settings().SetInt(content::TimeOfDay::kSettingKey, *whole);
  } else {
    harness.engine().settings().SetString(content::TimeOfDay::kSettingKey, std::get<std::string>(c.stored));
  }
  // The world was built before the setting was written, so the stored hour can only take effect in
  // this step.
  harness.Step();
  EXPECT_FLOAT_EQ(built.timeOfDay->hour, c.hour);
  const std::string* text = std::get_if<std::string>(&c.stored);
  const std::string warning =
      "The stored time of day '" + (text ? *text : std::string()) + "' is not an hour; the scene's own is kept";
  // Compared with the flag instead of just expected, so a good hour must also leave this warning
  // out of the log.
  EXPECT_EQ(harness.Logged(engine::LogLevel::Warning, warning), c.warned);
}

// 16.5 is the scene's own hour, kept when the text is refused. "18.75" is read as a quarter to
// seven in the evening, while "19h" is refused as a whole although it starts with a number.
INSTANTIATE_TEST_SUITE_P(Hours, StoredTimeOfDay,
                         testing::Values(StoredHourCase{19, 19.0f, false}, StoredHourCase{"18.75", 18.75f, false},
                                         StoredHourCase{"dusk", 16.5f, true}, StoredHourCase{"19h", 16.5f, true}));

TEST_F(CheckpointWorldFixture, when_the_scene_goes_the_render_system_gets_its_own_light_back) {
  engine::RenderSystem& render = Render(harness);
  // Both values are copied before the first step, while the render system still has its own light.
  const engine::Environment before = render.environment;
  const engine::Color ambient = render.ambientLight;
  harness.Step();
  // Shows that the scene really changed the haze; without this, the equal values at the end would
  // prove nothing.
  EXPECT_NE(render.environment.fogDensity, before.fogDensity);
  // Destroying the scene's objects is what must trigger the handing back; the test restores
  // nothing itself.
  harness.world().DestroySceneObjects();
  harness.Step();
  EXPECT_EQ(render.environment.fogDensity, before.fogDensity);
  EXPECT_EQ(render.environment.skyHorizon, before.skyHorizon);
  EXPECT_EQ(render.ambientLight, ambient);
}
