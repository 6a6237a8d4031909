// While a full-screen advertisement is up the game's controls take no input: a drag does not turn
// the look, keys and mouse buttons read nothing, yet the advertisement's close control still works.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "game/weapons/FPSLookTouch.h"
#include "tests/engine/ads/AdFixture.h"

using ads_testing::AdFixture;
using engine::ads::AdFormat;

namespace {

// Plays the same one-finger drag twice, first under a showing interstitial and then after it has
// closed, and compares the look's yaw and pitch. Drag presses, moves in four equal parts and
// releases, with a frame after each event so the look component sees a gradual movement. Between
// the two drags, keys and mouse are pressed to show that Input reports nothing while the device
// state behind it still changes. The second drag is the control: without it, zero angles could
// just mean that the drag never turns anything.
void Drag(AdFixture& ads, engine::Vector2 from, engine::Vector2 by) {
  engine::ScriptedInput& input = engine::Input::Scripted();
  input.TouchBegan(0, from);
  ads.harness.Step();
  for (int i = 1; i <= 4; ++i) {
    const float part = static_cast<float>(i) / 4.0f;
    input.TouchMoved(0, {from.x + by.x * part, from.y + by.y * part});
    ads.harness.Step();
  }
  input.TouchEnded(0, {from.x + by.x, from.y + by.y});
  ads.harness.Step();
}

}  // namespace

TEST(LookDuringAd, a_drag_under_a_full_screen_ad_does_not_turn_the_look_and_the_ad_still_closes) {
  AdFixture ads;
  auto& look = ads.harness.world().CreateObject("Camera Root").AddComponent<game::FPSLookTouch>();
  ads.harness.Step();
  ads.service.Load(AdFormat::Interstitial, "unit");
  ads.harness.StepSeconds(0.3f);
  ads.service.Show(AdFormat::Interstitial, "unit");
  // Stops here if no advertisement is up, because the zero angles below would then prove nothing
  // about holding input back.
  ASSERT_TRUE(ads.service.fullScreenShowing());

  Drag(ads, {300.0f, 300.0f}, {200.0f, 120.0f});
  EXPECT_FLOAT_EQ(look.yaw, 0.0f);
  EXPECT_FLOAT_EQ(look.pitch, 0.0f);

  engine::ScriptedInput& input = engine::Input::Scripted();
  input.KeyDown(engine::KeyCode::W);
  input.MouseDown(0, {400.0f, 300.0f});
  input.MouseMove({500.0f, 400.0f});
  ads.harness.Step();
  EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::W));
  EXPECT_FALSE(engine::Input::GetMouseButton(0));
  EXPECT_EQ(engine::Input::GetAxis("Vertical"), 0.0f);
  EXPECT_EQ(engine::Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(engine::Input::touchCount(), 0);
  EXPECT_TRUE(engine::Input::System().state().key(engine::KeyCode::W)) << "the devices are still read";
  EXPECT_TRUE(engine::Input::System().state().mouseButton(0));
  // W and the mouse button are let go before the advertisement closes, so no held input reaches
  // the game during the second drag.
  input.KeyUp(engine::KeyCode::W);
  input.MouseUp(0, {500.0f, 400.0f});
  ads.harness.Step();

  ads.WatchToTheEndAndClose();
  EXPECT_FALSE(ads.service.fullScreenShowing()) << "the close control takes its tap while the game's input is held";

  Drag(ads, {300.0f, 300.0f}, {200.0f, 120.0f});
  EXPECT_NE(look.yaw, 0.0f) << "with the advertisement gone the same drag turns the look";
  EXPECT_NE(look.pitch, 0.0f);
}
