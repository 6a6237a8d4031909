/*
 * Checks the step from heart rate to beat speed on both sides of 120, 180 and 201; above 201 the
 * second argument is returned unchanged.
 */
#include <gtest/gtest.h>

#include "game/survivors/HeartController.h"

TEST(HeartController, the_heart_beats_faster_in_steps_of_heart_rate) {
  struct Case {
    float heartRate;
    float expected;
  };
  const Case cases[] = {{60, 1.2f}, {120, 1.2f}, {121, 2.0f}, {180, 2.0f}, {181, 2.5f}, {201, 2.5f}, {202, 9.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heartRate);
    EXPECT_FLOAT_EQ(game::HeartController::BeatSpeedFor(c.heartRate, 9.0f), c.expected);
  }
}
