/*
 * Checks that pointer drags reach the two axes of an orbit camera as input values, and when they
 * are held or zeroed. The fixture puts the camera and its feed on one object and adds an interface
 * panel to drag over. Most tests use scripted input, while the last sends raw SDL events through a
 * real SDL backend. Each step turns the pointer movement since the previous frame into axis values
 * at 0.1 per pixel.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/FreeLookCamera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/weapons/FreeLookInput.h"
#include "tests/support/Harness.h"

using engine::Vector2;

namespace {

struct FreeLookFixture {
  testing_support::Harness harness;
  // Members are initialised in the order declared, whatever the constructor's list says. This one
  // must stay after harness, whose engine ChooseInput uses, and before rig and camera.
  bool ownBackend;  // chosen before the camera, which reads input as soon as it is added
  engine::GameObject& rig = harness.world().CreateObject("Orbit");
  engine::FreeLookCamera& camera = rig.AddComponent<engine::FreeLookCamera>();
  game::FreeLookInput& feed = rig.AddComponent<game::FreeLookInput>();

  // Scripted input unless a backend is given.
  explicit FreeLookFixture(std::unique_ptr<engine::InputBackend> backend = nullptr)
      : ownBackend(ChooseInput(std::move(backend))) {
    engine::Screen::SetSize(1280, 720);
    // A panel over the lower-left quarter of the screen.
    engine::GameObject& canvas = harness.world().CreateObject("Canvas");
    // Without scaling, canvas units are screen pixels, so the panel's edges can be compared
    // directly with pointer positions.
    canvas.AddComponent<engine::ui::Canvas>().scaleWithScreenSize = false;
    engine::GameObject& panel = harness.world().CreateObject("Panel", &canvas.transform());
    auto& rect = panel.AddComponent<engine::ui::RectTransform>();
    // Anchors from 0 to 0.5 with no extra size stretch the panel over x 0 to 640 and y 0 to 360 of
    // the 1280 x 720 screen.
    rect.SetAnchors({0, 0}, {0.5f, 0.5f});
    rect.SetSizeDelta({0, 0});
    // Gives the panel something for the pointer to hit.
    panel.AddComponent<engine::ui::Image>();
    harness.world().CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
    harness.Step();
  }
  // The return value exists only so that this can run as the initialiser of ownBackend. The
  // backend's ownership passes to the engine.
  bool ChooseInput(std::unique_ptr<engine::InputBackend> backend) {
    if (!backend) return false;
    harness.engine().AddSystem<engine::InputSystem>(std::move(backend));
    return true;
  }
  engine::ScriptedInput& input() { return engine::Input::Scripted(); }
  Vector2 values() const { return {camera.xAxis.inputAxisValue, camera.yAxis.inputAxisValue}; }
};

// A real finger as SDL reports it: the finger, and for the first finger down also SDL's copy of it
// as a mouse (motion, then the press), which the window code hands over like any mouse event.
struct SdlFingers {
  // Not owned: the backend lives in the fixture's engine, so this must not be used after the
  // fixture is gone.
  engine::SdlInputBackend* sdl;

  void Down(SDL_FingerID finger, float u, float v, bool first) {
    if (first) {
      Mouse(SDL_MOUSEMOTION, u, v);
      Mouse(SDL_MOUSEBUTTONDOWN, u, v);
    }
    Send(SDL_FINGERDOWN, finger, u, v);
  }
  void Move(SDL_FingerID finger, float u, float v, bool first) {
    if (first) Mouse(SDL_MOUSEMOTION, u, v);
    Send(SDL_FINGERMOTION, finger, u, v);
  }
  void Send(Uint32 type, SDL_FingerID finger, float u, float v) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = u;
    event.tfinger.y = v;
    sdl->HandleEvent(event);
  }
  void Mouse(Uint32 type, float u, float v) {
    SDL_Event event{};
    event.type = type;
    // SDL gives finger positions as fractions of the window but mouse positions in pixels, so 0.5
    // across becomes 640.
    const int x = static_cast<int>(u * 1280.0f);
    const int y = static_cast<int>(v * 720.0f);
    if (type == SDL_MOUSEMOTION) {
      // SDL_TOUCH_MOUSEID marks the event as made from a touch. The relative motion stays 0, so
      // movement can be told only from the absolute positions.
      event.motion = {type, 0, 0, SDL_TOUCH_MOUSEID, 0, x, y, 0, 0};
    } else {
      event.button = {type, 0, 0, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, SDL_PRESSED, 1, 0, x, y};
    }
    sdl->HandleEvent(event);
  }
};

// Hands back the backend twice: as the owning pointer for the fixture, and through sdl as a plain
// pointer for sending events after ownership has moved on.
std::unique_ptr<engine::InputBackend> WindowSizedSdl(engine::SdlInputBackend*& sdl) {
  auto backend = std::make_unique<engine::SdlInputBackend>();
  backend->SetWindowSize(1280, 720);
  sdl = backend.get();
  return backend;
}

}  // namespace

TEST(FreeLookInput, a_mouse_drag_feeds_the_axes_and_letting_go_zeroes_them) {
  FreeLookFixture fixture;
  EXPECT_TRUE(fixture.camera.xAxis.inputAxisName.empty());
  EXPECT_TRUE(fixture.camera.yAxis.inputAxisName.empty());
  fixture.input().MouseDown(0, {900, 500});
  fixture.harness.Step();
  // 20 pixels right and 10 down give 2 and -1.
  fixture.input().MouseMove({920, 490});
  fixture.harness.Step();
  EXPECT_FLOAT_EQ(fixture.values().x, 2.0f);
  EXPECT_FLOAT_EQ(fixture.values().y, -1.0f);
  fixture.input().MouseUp(0, {920, 490});
  // The values must be zero by the second frame after the release; the frame of the release itself
  // is not checked.
  fixture.harness.Step(2);
  EXPECT_EQ(fixture.values(), Vector2(0.0f));
}

TEST(FreeLookInput, a_drag_over_the_interface_keeps_the_last_values) {
  FreeLookFixture fixture;
  fixture.input().MouseDown(0, {900, 500});
  fixture.harness.Step();
  fixture.input().MouseMove({930, 500});
  fixture.harness.Step();
  ASSERT_FLOAT_EQ(fixture.values().x, 3.0f);
  fixture.input().MouseMove({100, 100});  // onto the panel
  fixture.harness.Step();
  EXPECT_TRUE(fixture.feed.IsPointerOverUIObject());
  EXPECT_FLOAT_EQ(fixture.values().x, 3.0f);
  // Clear of the panel again, as x is past 640. The expected 80 is (900 - 100) * 0.1, so the
  // pointer was still followed over the panel. Measured from the last live position, 930, it would
  // be -3.
  fixture.input().MouseMove({900, 100});
  fixture.harness.Step();
  EXPECT_FALSE(fixture.feed.IsPointerOverUIObject());
  EXPECT_FLOAT_EQ(fixture.values().x, 80.0f);
}

TEST(FreeLookInput, one_moving_finger_is_live_and_two_fingers_give_zero) {
  FreeLookFixture fixture;
  fixture.input().MouseMove({900, 500});
  fixture.input().TouchBegan(0, {900, 500});
  fixture.harness.Step();
  fixture.input().MouseMove({950, 500});  // what the platform reports for the finger's movement
  fixture.input().TouchMoved(0, {950, 500});
  fixture.harness.Step();
  EXPECT_FLOAT_EQ(fixture.values().x, 5.0f);

  fixture.input().TouchBegan(1, {1000, 600});
  // The pointer still moves 40 pixels, which would give 4 with one finger, so the zero comes from
  // the second finger being down.
  fixture.input().MouseMove({990, 500});
  fixture.input().TouchMoved(0, {990, 500});
  fixture.harness.Step();
  EXPECT_EQ(fixture.values(), Vector2(0.0f));
}

TEST(FreeLookInput, with_real_fingers_on_sdl_one_moving_finger_is_live_and_two_give_zero) {
  engine::SdlInputBackend* sdl = nullptr;
  FreeLookFixture fixture(WindowSizedSdl(sdl));
  SdlFingers fingers{sdl};
  fingers.Down(7, 0.70f, 0.3f, true);
  fixture.harness.Step();
  fingers.Move(7, 0.72f, 0.3f, true);
  fixture.harness.Step();
  // Only a non-zero value is asked for, since fractions of the window are cut to whole pixels on
  // the way.
  EXPECT_NE(fixture.values().x, 0.0f);  // SDL's mouse copy of the first finger moves the pointer

  fingers.Down(8, 0.80f, 0.2f, false);
  fixture.harness.Step();
  fingers.Move(7, 0.75f, 0.3f, true);
  fingers.Move(8, 0.85f, 0.2f, false);
  fixture.harness.Step();
  ASSERT_EQ(engine::Input::touchCount(), 2);
  // No mouse release was sent for the first finger, yet the button must read as up while two
  // fingers are down.
  EXPECT_FALSE(engine::Input::GetMouseButton(0));
  EXPECT_EQ(fixture.values(), Vector2(0.0f));
}
