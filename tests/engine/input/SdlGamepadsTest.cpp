// A gamepad through SDL's virtual game controller, plugged in while the game runs: its d-pad and left
// stick move the interface's focus, A presses, its sticks and triggers read as values, and pulling it
// out lets go of what it held.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/input/SdlInputBackend.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/VirtualPad.h"

using engine::KeyCode;
using testing_support::VirtualPad;
using ui_testing::At;
namespace ui = engine::ui;

namespace {

// The main menu of the focus tests, read from a real SDL backend that the test pumps as the window would.
struct PadMenu : ui_testing::UiFixture {
  engine::SdlInputBackend& sdl;
  ui::Button& play = MakeButton("Play", At({540, 400}, {200, 60}));
  ui::Button& exit = MakeButton("Exit", At({540, 300}, {200, 60}));
  ui::Button& info = MakeButton("Info", At({900, 290}, {100, 60}));
  int exits = 0;

  PadMenu()
      : UiFixture(1280, 720, std::make_unique<engine::SdlInputBackend>()),
        sdl(dynamic_cast<engine::SdlInputBackend&>(engine::Input::System().backend())) {
    exit.onClick.AddListener([this] { ++exits; });
  }

  // Hands SDL's events to the backend, as the window does each frame, then runs the frame.
  void Frame() {
    testing_support::PumpSdlEvents(sdl);
    harness.Step();
  }
  void Press(VirtualPad& pad, SDL_GameControllerButton button) {
    pad.Button(button, true);
    Frame();
    pad.Button(button, false);
    Frame();
  }
};

}  // namespace

TEST(SdlGamepads, a_pad_plugged_in_moves_the_focus_with_its_d_pad_and_left_stick_and_presses_with_a) {
  PadMenu menu;
  VirtualPad pad;
  ASSERT_TRUE(pad.ready()) << SDL_GetError();
  menu.Frame();  // the pad's arrival
  EXPECT_TRUE(engine::Input::gamepad().connected);

  menu.Press(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // nothing focused yet: the first usable button
  EXPECT_EQ(menu.eventSystem.selected(), &menu.play);
  menu.Press(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(menu.eventSystem.selected(), &menu.exit);

  // The stick pushed right past half way is one step; held there it is no further step.
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
  menu.Frame();
  menu.Frame();
  EXPECT_EQ(menu.eventSystem.selected(), &menu.info);
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  menu.Frame();
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
  menu.Frame();
  EXPECT_EQ(menu.eventSystem.selected(), &menu.exit);
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  menu.Frame();

  menu.Press(pad, SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(menu.exits, 1);
}

TEST(SdlGamepads, sticks_and_triggers_read_as_values_outside_the_dead_zone_and_as_buttons_past_half_way) {
  PadMenu menu;
  VirtualPad pad;
  ASSERT_TRUE(pad.ready()) << SDL_GetError();
  menu.Frame();

  pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 3000);  // inside the dead zone
  menu.Frame();
  EXPECT_EQ(engine::Input::gamepad().right.x, 0.0f);

  pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
  pad.Axis(SDL_CONTROLLER_AXIS_RIGHTY, 0);
  pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  menu.Frame();
  EXPECT_FLOAT_EQ(engine::Input::gamepad().right.x, 1.0f);
  EXPECT_FLOAT_EQ(engine::Input::gamepad().rightTrigger, 1.0f);
  EXPECT_TRUE(engine::Input::GetKeyDown(KeyCode::GamepadRightTrigger));

  pad.Axis(SDL_CONTROLLER_AXIS_RIGHTY, -32768);  // pushed up: SDL's y grows downwards, ours upwards
  menu.Frame();
  EXPECT_GT(engine::Input::gamepad().right.y, 0.5f);

  pad.Button(SDL_CONTROLLER_BUTTON_X, true);
  menu.Frame();
  EXPECT_TRUE(engine::Input::GetKeyDown(KeyCode::GamepadX));

  // Pulled out with the trigger and X held: both are let go, the sticks read 0.
  pad.Unplug();
  menu.Frame();
  EXPECT_TRUE(engine::Input::GetKeyUp(KeyCode::GamepadX));
  EXPECT_TRUE(engine::Input::GetKeyUp(KeyCode::GamepadRightTrigger));
  EXPECT_FALSE(engine::Input::gamepad().connected);
  EXPECT_EQ(engine::Input::gamepad().right, engine::Vector2{0.0f});
}

TEST(SdlGamepads, b_and_start_read_as_escape_which_stays_held_while_either_is) {
  PadMenu menu;
  VirtualPad pad;
  ASSERT_TRUE(pad.ready()) << SDL_GetError();
  menu.Frame();

  pad.Button(SDL_CONTROLLER_BUTTON_B, true);
  menu.Frame();
  EXPECT_TRUE(engine::Input::GetKeyDown(KeyCode::Escape));
  pad.Button(SDL_CONTROLLER_BUTTON_START, true);
  menu.Frame();
  pad.Button(SDL_CONTROLLER_BUTTON_B, false);
  menu.Frame();
  EXPECT_TRUE(engine::Input::GetKey(KeyCode::Escape));
  pad.Button(SDL_CONTROLLER_BUTTON_START, false);
  menu.Frame();
  EXPECT_TRUE(engine::Input::GetKeyUp(KeyCode::Escape));
}
