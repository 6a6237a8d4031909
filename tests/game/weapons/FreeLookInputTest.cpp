#include <gtest/gtest.h>

#include "engine/camera/FreeLookCamera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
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
  engine::GameObject& rig = harness.world().CreateObject("Orbit");
  engine::FreeLookCamera& camera = rig.AddComponent<engine::FreeLookCamera>();
  game::FreeLookInput& feed = rig.AddComponent<game::FreeLookInput>();

  FreeLookFixture() {
    engine::Screen::SetSize(1280, 720);
    // A panel over the lower-left quarter of the screen.
    engine::GameObject& canvas = harness.world().CreateObject("Canvas");
    canvas.AddComponent<engine::ui::Canvas>().scaleWithScreenSize = false;
    engine::GameObject& panel = harness.world().CreateObject("Panel", &canvas.transform());
    auto& rect = panel.AddComponent<engine::ui::RectTransform>();
    rect.SetAnchors({0, 0}, {0.5f, 0.5f});
    rect.SetSizeDelta({0, 0});
    panel.AddComponent<engine::ui::Image>();
    harness.world().CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
    harness.Step();
  }
  engine::ScriptedInput& input() { return engine::Input::Scripted(); }
  Vector2 values() const { return {camera.xAxis.inputAxisValue, camera.yAxis.inputAxisValue}; }
};

}  // namespace

TEST(FreeLookInput, a_mouse_drag_feeds_the_axes_and_letting_go_zeroes_them) {
  FreeLookFixture fixture;
  EXPECT_TRUE(fixture.camera.xAxis.inputAxisName.empty());
  EXPECT_TRUE(fixture.camera.yAxis.inputAxisName.empty());
  fixture.input().MouseDown(0, {900, 500});
  fixture.harness.Step();
  fixture.input().MouseMove({920, 490});
  fixture.harness.Step();
  EXPECT_FLOAT_EQ(fixture.values().x, 2.0f);
  EXPECT_FLOAT_EQ(fixture.values().y, -1.0f);
  fixture.input().MouseUp(0, {920, 490});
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
  fixture.input().MouseMove({990, 500});
  fixture.input().TouchMoved(0, {990, 500});
  fixture.harness.Step();
  EXPECT_EQ(fixture.values(), Vector2(0.0f));
}
