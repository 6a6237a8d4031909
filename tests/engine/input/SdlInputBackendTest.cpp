/*
 * Hands synthetic SDL events to the SDL backend and checks what engine::Input makes of them after
 * a frame. The SdlInput fixture installs the backend in the harness's engine and gives it an 800
 * by 600 window; a test then calls HandleEvent, steps and reads. SDL counts y downwards from the
 * top and the engine counts upwards from the bottom, so mouse rows are expected as 599 - y. Mouse
 * events carry window coordinates while fingers carry fractions from 0 to 1, and both end up as
 * pixels.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputBackend.h"
#include "tests/support/Harness.h"

using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;
using engine::Input::GetTouch;
using engine::Input::touchCount;
using testing_support::Harness;

namespace {

// Synthetic SDL events, as the window code would hand them over; no window is needed.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  // SDL_Event is a union, so the type decides which member may be read; zeroing it first leaves no
  // field undefined.
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  event.button.which = which;
  return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  event.motion.which = which;
  return event;
}

// u and v run from 0 to 1 across the window, as SDL reports fingers. The default touch device 1 is
// not SDL_MOUSE_TOUCHID, so the event counts as a real finger.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float u, float v, SDL_TouchID touch = 1) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = touch;
  event.tfinger.fingerId = finger;
  event.tfinger.x = u;
  event.tfinger.y = v;
  return event;
}

// SDL sets repeat to a non-zero value on the key-down events it generates while a key is held.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = key;
  event.key.repeat = repeat;
  return event;
}

// SDL reports focus changes as a kind of window event, so both the outer type and the inner event
// code have to be set.
SDL_Event FocusLost() {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  return event;
}

struct SdlInput : ::testing::Test {
  Harness harness;
  // Does not own the backend; it stays usable only as long as the input system keeps that backend.
  engine::SdlInputBackend* sdl = nullptr;

  SdlInput() {
    auto backend = std::make_unique<engine::SdlInputBackend>();
    // Taken before the move below, after which the unique_ptr is empty.
    sdl = backend.get();
    harness.engine().AddSystem<engine::InputSystem>(std::move(backend));
    // Flipping y and scaling fingers both depend on the window size, so it is set before a test
    // sends its first event.
    sdl->SetWindowSize(800, 600);
  }
};

}  // namespace

TEST_F(SdlInput, the_window_size_becomes_the_screen_size_and_mouse_y_is_flipped) {
  sdl->HandleEvent(MouseMotion(0, 0));
  harness.Step();
  EXPECT_EQ(engine::Screen::width(), 800);
  EXPECT_EQ(engine::Screen::height(), 600);
  EXPECT_EQ(engine::Input::mousePosition(), Vector2(0.0f, 599.0f));  // top-left pixel
  sdl->HandleEvent(MouseMotion(799, 599));
  harness.Step();
  EXPECT_EQ(engine::Input::mousePosition(), Vector2(799.0f, 0.0f));  // bottom-right pixel
  // From y 599 to y 0 is -599 pixels, and the axis reads a tenth of that.
  EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse Y"), -59.9f);        // moving down the screen is negative
}

TEST_F(SdlInput, a_high_density_window_scales_mouse_points_to_pixels) {
  // The size is already in pixels and the last argument is pixels per point. Point (100, 0)
  // becomes pixel (200, 0), and the flip gives 1200 - 1 - 0 = 1199.
  sdl->SetWindowSize(1600, 1200, 2.0f);
  sdl->HandleEvent(MouseMotion(100, 0));
  harness.Step();
  EXPECT_EQ(engine::Input::mousePosition(), Vector2(200.0f, 1199.0f));
}

TEST_F(SdlInput, the_held_left_button_is_touch_zero_from_press_through_drag_to_release) {
  sdl->HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100));
  harness.Step();
  ASSERT_EQ(touchCount(), 1);
  EXPECT_EQ(GetTouch(0).fingerId, 0);
  EXPECT_EQ(GetTouch(0).phase, TouchPhase::Began);
  // 599 - 100 = 499.
  EXPECT_EQ(GetTouch(0).position, Vector2(100.0f, 499.0f));
  EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));

  sdl->HandleEvent(MouseMotion(110, 90));
  harness.Step();
  EXPECT_EQ(GetTouch(0).phase, TouchPhase::Moved);
  // The row goes from 599 - 100 = 499 to 599 - 90 = 509, hence +10.
  EXPECT_EQ(GetTouch(0).deltaPosition, Vector2(10.0f, 10.0f));  // dragging up the screen is positive y

  harness.Step();
  EXPECT_EQ(GetTouch(0).phase, TouchPhase::Stationary);

  sdl->HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 90));
  harness.Step();
  EXPECT_EQ(GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
  harness.Step();
  EXPECT_EQ(touchCount(), 0);

  sdl->HandleEvent(MouseMotion(300, 300));  // moving with the button up is no touch
  harness.Step();
  EXPECT_EQ(touchCount(), 0);
}

TEST_F(SdlInput, other_buttons_are_mouse_buttons_only) {
  // SDL numbers the middle button 2 and the right one 3, while the engine has right as 1 and
  // middle as 2, so the numbers cannot be passed straight through.
  sdl->HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10));
  sdl->HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 10, 10));
  harness.Step();
  EXPECT_EQ(touchCount(), 0);
  EXPECT_TRUE(engine::Input::GetMouseButton(1));
  EXPECT_TRUE(engine::Input::GetMouseButton(2));
  EXPECT_FALSE(engine::Input::GetMouseButton(0));
}

TEST_F(SdlInput, fingers_become_touches_and_sdls_mouse_copies_are_not_counted_twice) {
  // SDL's finger ids can be any number. The touches get small ids in order of arrival instead:
  // 9001 becomes 0 and 42 becomes 1.
  sdl->HandleEvent(Finger(SDL_FINGERDOWN, 9001, 0.0f, 0.0f));
  // SDL's mouse made from that finger moves the mouse but is no second touch and no button.
  sdl->HandleEvent(MouseMotion(20, 30, SDL_TOUCH_MOUSEID));
  sdl->HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 30, SDL_TOUCH_MOUSEID));
  sdl->HandleEvent(Finger(SDL_FINGERDOWN, 42, 1.0f, 1.0f));
  harness.Step();
  ASSERT_EQ(touchCount(), 2);
  EXPECT_EQ(GetTouch(0).fingerId, 0);
  EXPECT_EQ(GetTouch(0).position, Vector2(0.0f, 599.0f));
  EXPECT_EQ(GetTouch(1).fingerId, 1);
  EXPECT_EQ(GetTouch(1).position, Vector2(799.0f, 0.0f));
  EXPECT_FALSE(engine::Input::GetMouseButton(0));  // a finger holds no mouse button
  // The pointer follows the copied motion event: 599 - 30 = 569.
  EXPECT_EQ(engine::Input::mousePosition(), Vector2(20.0f, 569.0f));

  sdl->HandleEvent(Finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f));
  sdl->HandleEvent(Finger(SDL_FINGERUP, 9001, 0.0f, 0.0f));
  // SDL's finger made from the mouse is ignored: the mouse acts as a touch already.
  sdl->HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.3f, 0.3f, SDL_MOUSE_TOUCHID));
  harness.Step();
  // The two are the lifted finger, still reported as Ended, and the moved one; counting SDL's copy
  // of the mouse would make three.
  ASSERT_EQ(touchCount(), 2);
  EXPECT_EQ(GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(GetTouch(1).phase, TouchPhase::Moved);
  // Fractions scale to the last pixel, not to the size: 0.5 x 799 = 399.5 and 0.5 x 599 = 299.5.
  EXPECT_EQ(GetTouch(1).position, Vector2(399.5f, 299.5f));

  sdl->HandleEvent(Finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f));  // the freed id 0 is given out again
  harness.Step();
  ASSERT_EQ(touchCount(), 2);
  // Id 0 now sits at index 1, because the finger with id 1 has been down for longer.
  EXPECT_EQ(GetTouch(1).fingerId, 0);
  EXPECT_EQ(GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(SdlInput, keys_map_to_key_codes_and_repeats_are_ignored) {
  sdl->HandleEvent(Key(SDL_KEYDOWN, SDLK_SPACE));
  sdl->HandleEvent(Key(SDL_KEYDOWN, SDLK_w));
  harness.Step();
  EXPECT_TRUE(engine::Input::GetKeyDown(KeyCode::Space));
  EXPECT_FLOAT_EQ(engine::Input::GetAxis("Vertical"), 1.0f);
  sdl->HandleEvent(Key(SDL_KEYUP, SDLK_SPACE));
  sdl->HandleEvent(Key(SDL_KEYDOWN, SDLK_SPACE, 1));  // a repeat after the release does not press it again
  harness.Step();
  EXPECT_TRUE(engine::Input::GetKeyUp(KeyCode::Space));
  // One more frame, so that a press wrongly kept from the repeat would have had time to appear.
  harness.Step();
  EXPECT_FALSE(engine::Input::GetKey(KeyCode::Space));
  EXPECT_FALSE(engine::Input::GetKeyDown(KeyCode::Space));
}

TEST_F(SdlInput, losing_the_focus_lets_go_of_keys_buttons_and_fingers) {
  sdl->HandleEvent(Key(SDL_KEYDOWN, SDLK_a));
  sdl->HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
  sdl->HandleEvent(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  harness.Step();
  // The two touches are the mouse's left button and the real finger.
  ASSERT_EQ(touchCount(), 2);
  sdl->HandleEvent(FocusLost());
  harness.Step();
  EXPECT_FALSE(engine::Input::GetKey(KeyCode::A));
  EXPECT_FALSE(engine::Input::GetMouseButton(0));
  ASSERT_EQ(touchCount(), 2);
  // Canceled rather than Ended lets a game tell an interrupted touch from a lift. Both touches
  // stay in the list for this one frame.
  EXPECT_EQ(GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(GetTouch(1).phase, TouchPhase::Canceled);
  // The button's later release (seen by another window) cannot end a touch twice.
  sdl->HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10));
  harness.Step();
  EXPECT_EQ(touchCount(), 0);
}
