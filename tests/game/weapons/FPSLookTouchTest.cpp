/*
 * Checks how touch, mouse and stick input turn a camera root through its pitch and yaw. Each test
 * feeds scripted input, steps the harness so the component reads it, then compares the angles or
 * the resulting rotation. The expected numbers rest on 0.1 degrees per pixel: dragging right
 * lowers yaw and dragging up raises pitch. Input must be set before the step that is meant to see
 * it, and a drag counts only if its touch-down was seen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "game/weapons/FPSLookTouch.h"
#include "tests/support/Harness.h"

using engine::Vector2;
using engine::Vector3;
using game::FPSLookTouch;

namespace {

// The harness is declared first because root is created from its world during member
// initialisation.
struct LookFixture {
  testing_support::Harness harness;
  engine::GameObject& root = harness.world().CreateObject("Camera Root");
  FPSLookTouch* look = nullptr;

  explicit LookFixture(const Vector3& startEuler = {0, 0, 0}) {
    // The pose is set before the component is added and started, because its starting angles are
    // taken from it.
    root.transform().SetLocalEulerAngles(startEuler);
    look = &root.AddComponent<FPSLookTouch>();
    harness.Step();  // start
  }
  engine::ScriptedInput& input() { return engine::Input::Scripted(); }
  // A finger down at `from`, moved by each step in turn (a frame each), then lifted.
  void Drag(Vector2 from, std::initializer_list<Vector2> steps) {
    // The press, each move and the lift get a frame of their own, so no two of them merge into
    // one. Two steps therefore take four frames.
    input().TouchBegan(0, from);
    harness.Step();
    for (const Vector2& step : steps) {
      from += step;
      input().TouchMoved(0, from);
      harness.Step();
    }
    input().TouchEnded(0, from);
    harness.Step();
  }
  Vector3 euler() const { return root.transform().localEulerAngles(); }
};

}  // namespace

TEST(FPSLookTouch, angles_are_normalised_into_a_half_turn_either_way) {
  const float infinity = std::numeric_limits<float>::infinity();
  // Both ends of the range stay as they are: 180 is not turned into -180, nor the reverse. Whole
  // turns drop out, so 725 - 720 gives 5, and infinity, which has no remainder, must give 0.
  const std::pair<float, float> cases[] = {{350, -10},  {10, 10},   {180, 180}, {-180, -180},  {190, -170},
                                           {-190, 170}, {540, 180}, {725, 5},   {infinity, 0}, {36010, 10}};
  for (const auto& [angle, expected] : cases) {
    SCOPED_TRACE(angle);
    EXPECT_NEAR(FPSLookTouch::NormalizeAngle(angle), expected, 1e-3f);
  }
}

TEST(FPSLookTouch, the_start_pose_becomes_the_angles_unclamped_and_reset_look_restores_it_after_a_drag) {
  LookFixture fixture({350, 100, 0});  // yaw 100 lies outside the +-90 limits
  EXPECT_NEAR(fixture.look->pitch, -10.0f, 1e-3f);
  EXPECT_NEAR(fixture.look->initialPitch, -10.0f, 1e-3f);
  EXPECT_NEAR(fixture.look->yaw, 100.0f, 1e-3f);
  const engine::Quaternion start = fixture.root.transform().localRotation();

  fixture.Drag({500, 300}, {{40, 0}, {0, 30}});
  // 40 pixels to the right take 4 degrees off, and 100 - 4 = 96 is still outside, so yaw lands on
  // 90. The second move then adds 3 degrees to the pitch of -10.
  EXPECT_FLOAT_EQ(fixture.look->yaw, 90.0f);  // the first move clamps into the limits
  EXPECT_NEAR(fixture.look->pitch, -7.0f, 1e-3f);

  fixture.look->ResetLook();
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_NEAR(std::abs(glm::dot(fixture.root.transform().localRotation(), start)), 1.0f, 1e-6f);
  fixture.harness.Step();  // and the next frame keeps it
  EXPECT_NEAR(std::abs(glm::dot(fixture.root.transform().localRotation(), start)), 1.0f, 1e-6f);
}

TEST(FPSLookTouch, a_drag_far_past_a_limit_stops_at_it_and_dragging_back_moves_at_once) {
  LookFixture fixture;
  fixture.input().TouchBegan(0, {600, 300});
  fixture.harness.Step();
  fixture.input().TouchMoved(0, {600, 1300});  // 100 degrees of pitch asked for, up
  fixture.harness.Step();
  EXPECT_FLOAT_EQ(fixture.look->pitch, 60.0f);
  fixture.input().TouchMoved(0, {600, 1200});
  fixture.harness.Step();
  // The 100 pixels back count from the limit: 60 - 10 = 50. Had the unclamped 100 degrees been
  // kept, the pitch would still be stuck at 60.
  EXPECT_NEAR(fixture.look->pitch, 50.0f, 1e-3f);  // no overshoot kept

  // 3000 pixels to the left ask for 300 degrees of yaw, which the limit cuts to 90.
  fixture.input().TouchMoved(0, {-2400, 1200});  // far to the left
  fixture.harness.Step();
  EXPECT_FLOAT_EQ(fixture.look->yaw, 90.0f);
  EXPECT_GT(fixture.root.transform().forward().y, 0.6f);   // looking up
  EXPECT_LT(fixture.root.transform().forward().x, -0.3f);  // and to the left
  fixture.input().TouchMoved(0, {-2300, 1200});
  fixture.harness.Step();
  EXPECT_NEAR(fixture.look->yaw, 80.0f, 1e-3f);
}

TEST(FPSLookTouch, a_drag_whose_touch_down_was_not_seen_turns_nothing_until_the_next_touch_down) {
  LookFixture fixture;
  // The component is off for the frame of the touch-down, so it meets the finger only once it is
  // already moving.
  fixture.look->SetEnabled(false);
  fixture.input().TouchBegan(0, {100, 100});
  fixture.harness.Step();
  fixture.look->SetEnabled(true);
  fixture.input().TouchMoved(0, {200, 200});
  fixture.harness.Step();
  fixture.input().TouchMoved(0, {300, 300});
  fixture.harness.Step();
  EXPECT_FLOAT_EQ(fixture.look->yaw, 0.0f);
  EXPECT_FLOAT_EQ(fixture.look->pitch, 0.0f);
  fixture.input().TouchEnded(0, {300, 300});
  fixture.harness.Step();

  // A new touch-down makes dragging work again: 50 pixels to the left give 5 degrees of yaw.
  fixture.Drag({300, 300}, {{-50, 0}});
  EXPECT_NEAR(fixture.look->yaw, 5.0f, 1e-3f);
}

TEST(FPSLookTouch, the_angles_rule_the_rotation_every_frame_and_a_finger_held_still_changes_nothing) {
  LookFixture fixture;
  fixture.input().TouchBegan(0, {100, 100});
  fixture.harness.Step();
  fixture.input().TouchMoved(0, {100, 150});
  // 50 pixels give 5 degrees once. If the last movement were applied again in the two still
  // frames, the pitch would reach 15.
  fixture.harness.Step(3);  // moved once, then held still
  EXPECT_NEAR(fixture.look->pitch, 5.0f, 1e-3f);
  // A rotation written from outside lasts only until the next frame, when the stored pitch and yaw
  // are written over it.
  fixture.root.transform().SetLocalEulerAngles({0, 45, 0});
  fixture.harness.Step();
  EXPECT_NEAR(fixture.euler().x, 5.0f, 1e-3f);
  EXPECT_NEAR(fixture.euler().y, 0.0f, 1e-3f);
}

TEST(FPSLookTouch, a_mouse_drag_on_the_desktop_looks_around_exactly_as_a_touch_drag) {
  LookFixture byTouch;
  byTouch.Drag({400, 400}, {{30, -20}, {12, 8}});
  const float touchYaw = byTouch.look->yaw, touchPitch = byTouch.look->pitch;
  // Without a real turn, the comparison below would also pass if neither input did anything.
  ASSERT_NE(touchYaw, 0.0f);

  LookFixture byMouse;
  engine::ScriptedInput& mouse = byMouse.input();
  mouse.SetMouseActsAsTouch(true);
  // The same path as the touch drag in absolute positions: 400 + 30 = 430 and 400 - 20 = 380, then
  // 442 and 388.
  mouse.MouseDown(0, {400, 400});
  byMouse.harness.Step();
  mouse.MouseMove({430, 380});
  byMouse.harness.Step();
  mouse.MouseMove({442, 388});
  byMouse.harness.Step();
  mouse.MouseUp(0, {442, 388});
  byMouse.harness.Step();
  EXPECT_FLOAT_EQ(byMouse.look->yaw, touchYaw);
  EXPECT_FLOAT_EQ(byMouse.look->pitch, touchPitch);
}

TEST(FPSLookTouch, the_right_stick_turns_at_its_speed_in_game_time_within_the_limits) {
  LookFixture fixture;
  engine::GamepadSticks& sticks = engine::Input::Scripted().gamepadSticks();
  sticks.right = {0.5f, 1.0f};  // half right, all the way up
  fixture.harness.StepSeconds(0.5f);
  // Right looks right (a negative yaw), up looks up; a frame's rounding either way.
  EXPECT_NEAR(fixture.look->yaw, -0.5f * fixture.look->stickSpeed * 0.5f, 1.0f);
  // The stick is fully deflected here but only half on yaw, so one frame more or less weighs twice
  // as much and the tolerance is doubled.
  EXPECT_NEAR(fixture.look->pitch, fixture.look->stickSpeed * 0.5f, 2.0f);
  fixture.harness.StepSeconds(3.0f);
  EXPECT_FLOAT_EQ(fixture.look->pitch, fixture.look->maxPitch);

  // A centred stick must leave the yaw where it is, with no drift and no return to the middle.
  sticks.right = {0.0f, 0.0f};
  const float yaw = fixture.look->yaw;
  fixture.harness.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(fixture.look->yaw, yaw);
}
