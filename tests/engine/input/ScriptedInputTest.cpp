/*
 * Queues touch, mouse and key events on the scripted input source, steps the harness one frame at
 * a time and checks what engine::Input then reports. Queued events change nothing until the next
 * harness.Step(), which turns them into that frame's state, so a test queues, steps and reads in
 * that order. Phases such as Began and the down and up answers for buttons and keys last for a
 * single frame, which makes the number of steps part of each expectation. The closing test sets
 * the Screen size directly and needs no step.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/Harness.h"

using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;
using engine::Input::GetTouch;
using engine::Input::touchCount;
using testing_support::Harness;

TEST(ScriptedInput, a_drag_goes_through_began_moved_stationary_and_ended_then_is_gone) {
  Harness harness;
  engine::ScriptedInput& script = engine::Input::Scripted();

  // The id 3 differs from the index 0, so a mix-up between a finger's id and its place in the list
  // would show.
  script.TouchBegan(3, {100.0f, 200.0f});
  harness.Step();
  ASSERT_EQ(touchCount(), 1);
  EXPECT_EQ(GetTouch(0).fingerId, 3);
  EXPECT_EQ(GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(GetTouch(0).position, Vector2(100.0f, 200.0f));
  EXPECT_EQ(GetTouch(0).deltaPosition, Vector2(0.0f));

  // The delta is measured from the position reported last frame, not from the last event: 130 -
  // 100 = 30 and 190 - 200 = -10. The point (110, 195) in between is not reported.
  script.TouchMoved(3, {110.0f, 195.0f});
  script.TouchMoved(3, {130.0f, 190.0f});  // two moves in one frame add up
  harness.Step();
  EXPECT_EQ(GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(GetTouch(0).deltaPosition, Vector2(30.0f, -10.0f));

  // With nothing queued, a finger that is down is still reported, as Stationary with no delta.
  harness.Step();
  EXPECT_EQ(GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(GetTouch(0).deltaPosition, Vector2(0.0f));

  script.TouchMoved(3, {130.0f, 190.0f});  // a move to where it already is
  harness.Step();
  EXPECT_EQ(GetTouch(0).phase, TouchPhase::Stationary);

  // The lift carries its own position, so the last frame can still hold movement: 135 - 130 = 5.
  // The ended touch counts for this one frame and is gone after the next step.
  script.TouchEnded(3, {135.0f, 190.0f});
  harness.Step();
  ASSERT_EQ(touchCount(), 1);
  EXPECT_EQ(GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(GetTouch(0).deltaPosition, Vector2(5.0f, 0.0f));

  harness.Step();
  EXPECT_EQ(touchCount(), 0);
}

TEST(ScriptedInput, a_tap_within_one_frame_is_reported_over_two_frames) {
  Harness harness;
  engine::ScriptedInput& script = engine::Input::Scripted();
  // A tap is a press and a lift queued together. The lift waits a frame, because a touch has one
  // phase per frame and code that polls each frame would otherwise miss Began or Ended.
  script.Tap(0, {50.0f, 60.0f});
  script.TouchBegan(1, {70.0f, 80.0f});  // another finger is not held back
  harness.Step();
  ASSERT_EQ(touchCount(), 2);
  EXPECT_EQ(GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(GetTouch(1).phase, TouchPhase::Began);
  harness.Step();
  ASSERT_EQ(touchCount(), 2);
  EXPECT_EQ(GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(GetTouch(0).position, Vector2(50.0f, 60.0f));
  EXPECT_EQ(GetTouch(1).phase, TouchPhase::Stationary);
  harness.Step();
  ASSERT_EQ(touchCount(), 1);
  EXPECT_EQ(GetTouch(0).fingerId, 1);  // the remaining finger moves up to index 0
}

TEST(ScriptedInput, touches_keep_the_order_their_fingers_went_down_and_ids_are_reused) {
  Harness harness;
  engine::ScriptedInput& script = engine::Input::Scripted();
  script.TouchBegan(7, {1.0f, 1.0f});
  harness.Step();
  script.TouchBegan(2, {2.0f, 2.0f});
  // Finger 7 is cancelled in the frame that finger 2 goes down. It keeps index 0 while it is
  // reported as Canceled, and 2 lines up behind it.
  script.TouchCanceled(7);
  harness.Step();
  ASSERT_EQ(touchCount(), 2);
  EXPECT_EQ(GetTouch(0).fingerId, 7);
  EXPECT_EQ(GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(GetTouch(1).fingerId, 2);
  // Finger 7 comes back as a new touch behind finger 2: the index follows the order of going down,
  // neither the id nor an earlier place.
  script.TouchBegan(7, {3.0f, 3.0f});
  harness.Step();
  ASSERT_EQ(touchCount(), 2);
  EXPECT_EQ(GetTouch(0).fingerId, 2);
  EXPECT_EQ(GetTouch(1).fingerId, 7);
  EXPECT_EQ(GetTouch(1).phase, TouchPhase::Began);
}

TEST(ScriptedInput, moves_and_lifts_of_fingers_never_seen_down_are_dropped) {
  Harness harness;
  engine::ScriptedInput& script = engine::Input::Scripted();
  script.TouchMoved(4, {1.0f, 1.0f});
  script.TouchEnded(4, {1.0f, 1.0f});
  harness.Step();
  EXPECT_EQ(touchCount(), 0);
  // The second step catches a lift that was put off to a later frame, as the lift of a tap is,
  // instead of being dropped.
  harness.Step();
  EXPECT_EQ(touchCount(), 0);
}

TEST(ScriptedInput, a_touch_index_out_of_range_logs_and_reads_as_no_finger) {
  Harness harness;
  harness.Step();
  // Reading past the end gives a touch with fingerId -1, and the error names both the index asked
  // for and the number of touches.
  const engine::Touch touch = GetTouch(0);
  EXPECT_EQ(touch.fingerId, -1);
  EXPECT_TRUE(harness.Logged(engine::LogLevel::Error, "Input: touch 0 asked for while 0 touches are down"));
}

TEST(ScriptedInput, mouse_buttons_report_held_down_and_up_and_a_quick_click_spans_two_frames) {
  Harness harness;
  engine::ScriptedInput& script = engine::Input::Scripted();
  // Press and release are queued before a single step, so the release has to wait: the first frame
  // shows down and held, the second only up.
  script.MouseDown(0, {10.0f, 20.0f});
  script.MouseUp(0, {10.0f, 20.0f});
  harness.Step();
  EXPECT_TRUE(engine::Input::GetMouseButton(0));
  EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
  EXPECT_FALSE(engine::Input::GetMouseButtonUp(0));
  EXPECT_FALSE(engine::Input::GetMouseButton(1));
  EXPECT_EQ(engine::Input::mousePosition(), Vector2(10.0f, 20.0f));
  harness.Step();
  EXPECT_FALSE(engine::Input::GetMouseButton(0));
  EXPECT_FALSE(engine::Input::GetMouseButtonDown(0));
  EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
  harness.Step();
  EXPECT_FALSE(engine::Input::GetMouseButtonUp(0));
  EXPECT_EQ(touchCount(), 0);  // scripted mouse does not act as a touch unless asked
  // A button number that was never pressed, even one beyond the usual three, simply reads as not
  // held.
  EXPECT_FALSE(engine::Input::GetMouseButton(7));
}

TEST(ScriptedInput, a_scripted_mouse_can_act_as_touch_zero_as_on_the_desktop) {
  Harness harness;
  engine::ScriptedInput& script = engine::Input::Scripted();
  // Set before the press, so that the left button's press is reported as finger 0 as well.
  script.SetMouseActsAsTouch(true);
  script.MouseDown(0, {10.0f, 20.0f});
  script.MouseDown(1, {10.0f, 20.0f});  // only the left button is a finger
  harness.Step();
  ASSERT_EQ(touchCount(), 1);
  EXPECT_EQ(GetTouch(0).fingerId, 0);
  EXPECT_EQ(GetTouch(0).phase, TouchPhase::Began);
  // With the button held, pointer movement drags the touch, here by 5 pixels to the right.
  script.MouseMove({15.0f, 20.0f});
  harness.Step();
  EXPECT_EQ(GetTouch(0).phase, TouchPhase::Moved);
  script.MouseUp(0, {15.0f, 20.0f});
  harness.Step();
  EXPECT_EQ(GetTouch(0).phase, TouchPhase::Ended);
}

TEST(ScriptedInput, keys_report_held_and_went_down_once_and_a_press_spans_two_frames) {
  Harness harness;
  engine::ScriptedInput& script = engine::Input::Scripted();
  // KeyPress behaves like a tap: down and held in the first frame, up in the second. KeyDown
  // leaves A held until something releases it.
  script.KeyPress(KeyCode::Space);
  script.KeyDown(KeyCode::A);
  harness.Step();
  EXPECT_TRUE(engine::Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(engine::Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(engine::Input::GetKeyDown(KeyCode::A));
  script.KeyDown(KeyCode::A);  // a repeat changes nothing
  harness.Step();
  EXPECT_FALSE(engine::Input::GetKeyDown(KeyCode::Space));
  EXPECT_FALSE(engine::Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(engine::Input::GetKeyUp(KeyCode::Space));
  EXPECT_TRUE(engine::Input::GetKey(KeyCode::A));
  EXPECT_FALSE(engine::Input::GetKeyDown(KeyCode::A));
  EXPECT_FALSE(engine::Input::GetKey(KeyCode::None));
}

TEST(ScriptedInput, axes_read_pointer_movement_and_keys_and_unknown_names_log_once) {
  Harness harness;
  engine::ScriptedInput& script = engine::Input::Scripted();
  // This first move gives the next one a known starting point; without it the movement below could
  // not be worked out.
  script.MouseMove({100.0f, 100.0f});
  harness.Step();
  script.MouseMove({130.0f, 80.0f});
  script.KeyDown(KeyCode::D);
  script.KeyDown(KeyCode::UpArrow);
  script.KeyDown(KeyCode::S);
  harness.Step();
  // The mouse axes are a tenth of the frame's movement in pixels: (130 - 100) x 0.1 = 3 and (80 -
  // 100) x 0.1 = -2.
  EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse Y"), -2.0f);
  EXPECT_FLOAT_EQ(engine::Input::GetAxis("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(engine::Input::GetAxis("Vertical"), 0.0f);  // up and down at once cancel
  harness.Step();
  EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse X"), 0.0f);  // movement is per frame

  // Asked for twice on purpose: both calls return 0, yet the error is logged only once.
  EXPECT_FLOAT_EQ(engine::Input::GetAxis("Jump"), 0.0f);
  EXPECT_FLOAT_EQ(engine::Input::GetAxis("Jump"), 0.0f);
  EXPECT_EQ(harness.LoggedCount(engine::LogLevel::Error, "Input: there is no axis named \"Jump\"; it reads 0"), 1u);
}

TEST(ScriptedInput, input_is_read_once_per_frame_and_queued_events_wait_for_the_next_frame) {
  Harness harness;
  engine::InputSystem& input = engine::Input::System();
  harness.Step();
  engine::Input::Scripted().TouchBegan(0, {1.0f, 1.0f});
  // A second read within the same frame must neither show the new touch early nor use it up, since
  // the step below still has to deliver it.
  input.ReadFrame();  // already read this frame
  EXPECT_EQ(touchCount(), 0);
  harness.Step();
  EXPECT_EQ(touchCount(), 1);
}

TEST(Screen, defaults_to_1280_by_720_and_ignores_sizes_that_are_not_positive) {
  Harness harness;
  EXPECT_EQ(engine::Screen::width(), 1280);
  EXPECT_EQ(engine::Screen::height(), 720);
  engine::Screen::SetSize(720, 1280);
  // One bad dimension rejects the whole call. Both calls pass a height of 1280, so it is the width
  // staying at 720 that shows this one was ignored.
  engine::Screen::SetSize(0, 1280);
  EXPECT_EQ(engine::Screen::width(), 720);
  EXPECT_EQ(engine::Screen::height(), 1280);
  EXPECT_TRUE(harness.Logged(engine::LogLevel::Warning, "Input: ignored a screen size of 0 x 1280 pixels"));
}
