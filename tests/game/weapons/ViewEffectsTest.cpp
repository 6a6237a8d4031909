// The small view components: drift, shake, hands layer and keyboard buttons.

#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/weapons/ButtonKeyboard.h"
#include "game/weapons/CameraDriftMotion.h"
#include "game/weapons/CameraLayerToggle.h"
#include "game/weapons/SimpleCameraShake.h"
#include "tests/support/Harness.h"

using engine::Vector3;
using testing_support::Harness;

namespace {

// The tag is how the view components find this camera, as no test hands it to them. The harness's
// world owns the object, so the returned reference must not be used after the harness is gone.
engine::Camera& AddMainCamera(Harness& harness, const Vector3& localPosition = {0, 0, 0}) {
  engine::GameObject& object = harness.world().CreateObject("Main Camera");
  object.SetTag("MainCamera");
  object.transform().SetLocalPosition(localPosition);
  return object.AddComponent<engine::Camera>();
}

// Wrapped so that a yaw a hair below zero does not come out near 360 when compared with small
// angles.
float YawOf(const engine::Transform& t) { return engine::WrapDegrees(t.eulerAngles().y); }

}  // namespace

// The lens narrows by 5 degrees a second from 40, giving 35 after one second of drift. Four
// seconds would bring it to 20, but it stops at exactly 30. The tolerances of 0.2 and 0.1 allow
// for one frame more or less, which is 10 / 60 = 0.17 degrees of turn and 5 / 60 = 0.08 of lens.
TEST(CameraDriftMotion, waits_its_delay_then_turns_and_narrows_the_lens_landing_on_the_floor) {
  Harness harness;
  engine::GameObject& pivot = harness.world().CreateObject("Establishing");
  auto& vcam = pivot.AddComponent<engine::VirtualCamera>();
  vcam.lens.fieldOfView = 40.0f;
  auto& drift = pivot.AddComponent<game::CameraDriftMotion>();
  drift.startDelay = 1.0f;
  harness.StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(vcam.lens.fieldOfView, 40.0f);
  EXPECT_NEAR(YawOf(pivot.transform()), 0.0f, 1e-3f);

  harness.StepSeconds(1.0f);
  EXPECT_NEAR(YawOf(pivot.transform()), 10.0f, 0.2f);  // 10 degrees a second about world up
  EXPECT_NEAR(vcam.lens.fieldOfView, 35.0f, 0.1f);
  harness.StepSeconds(3.0f);
  EXPECT_FLOAT_EQ(vcam.lens.fieldOfView, 30.0f);
}

TEST(CameraDriftMotion, without_a_virtual_camera_nothing_moves) {
  Harness harness;
  engine::GameObject& pivot = harness.world().CreateObject("No camera");
  // With no delay, waiting cannot be the reason that the pivot stays still.
  pivot.AddComponent<game::CameraDriftMotion>().startDelay = 0.0f;
  harness.StepSeconds(1.0f);
  EXPECT_NEAR(YawOf(pivot.transform()), 0.0f, 1e-6f);
}

TEST(SimpleCameraShake, jitters_within_its_magnitude_and_ends_back_at_the_start_even_when_restarted_or_cut_short) {
  Harness harness;
  const Vector3 start{0.0f, 1.6f, 0.0f};
  engine::Camera& camera = AddMainCamera(harness, start);
  auto& shake = harness.world().CreateObject("Shaker").AddComponent<game::SimpleCameraShake>();
  shake.shakeDuration = 0.1f;
  // The shake records the camera's resting position during this step, so the step has to come
  // before the first Shake().
  harness.Step();
  EXPECT_EQ(shake.initialLocalPos, start);

  shake.Shake();
  bool moved = false;
  for (int frame = 0; frame < 4; ++frame) {
    const float off = glm::length(camera.transform().localPosition() - start);
    EXPECT_LE(off, shake.shakeMagnitude + 1e-6f);
    moved = moved || off > 0.0f;
    harness.Step();
  }
  EXPECT_TRUE(moved);
  // The 0.1 s shake lasts about 6 frames, and the loop plus these steps make 8. The match is exact
  // because the shake puts the stored position back instead of easing towards it.
  harness.Step(4);
  EXPECT_EQ(camera.transform().localPosition(), start);

  shake.Shake();
  harness.Step(2);
  // The camera may be off its place at this moment. A restart that took the current position as
  // its start would leave the camera displaced for good.
  shake.Shake();  // restarts: still ends at the start position
  harness.StepSeconds(0.2f);
  EXPECT_EQ(camera.transform().localPosition(), start);

  shake.Shake();
  // No step follows, so switching the object off must itself restore the camera.
  shake.gameObject().SetActive(false);
  EXPECT_EQ(camera.transform().localPosition(), start);
}

// Layer 8 is bit 0x100, so hiding turns 0xF1F1 into 0xF0F1 and leaves the other bits alone. The
// second HideHands shows that the bit is cleared and not flipped, since a flip would bring the
// hands back.
TEST(CameraLayerToggle, hiding_and_showing_the_hands_touches_only_their_bit_and_an_unknown_layer_uses_bit_31) {
  engine::Layers::SetName(8, "Hands");
  Harness harness;
  engine::Camera& camera = AddMainCamera(harness);
  camera.cullingMask = 0x0000F1F1u;
  auto& toggle = harness.world().CreateObject("Toggle").AddComponent<game::CameraLayerToggle>();
  harness.Step();
  EXPECT_EQ(toggle.mainCamera, &camera);
  EXPECT_EQ(toggle.handsLayerMask, 1 << 8);
  toggle.HideHands();
  EXPECT_EQ(camera.cullingMask, 0x0000F0F1u);
  toggle.HideHands();
  EXPECT_EQ(camera.cullingMask, 0x0000F0F1u);
  toggle.ShowHands();
  EXPECT_EQ(camera.cullingMask, 0x0000F1F1u);

  auto& unknown = harness.world().CreateObject("Unknown").AddComponent<game::CameraLayerToggle>();
  // The name is set before the step because the mask is worked out from it during that step.
  unknown.handsLayerName = "No Such Layer";
  harness.Step();
  // The mask is a signed int, and with bit 31 set it is negative, hence the cast before comparing.
  EXPECT_EQ(static_cast<uint32_t>(unknown.handsLayerMask), 0x80000000u);
  unknown.ShowHands();
  EXPECT_EQ(camera.cullingMask, 0x8000F1F1u);
}

// The key raises onClick directly, so interactable, which stops touches, does not stop it.
TEST(ButtonKeyboard, the_key_going_down_clicks_the_button_once_even_when_it_cannot_be_touched) {
  Harness harness;
  engine::GameObject& object = harness.world().CreateObject("Fire");
  auto& button = object.AddComponent<engine::ui::Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  button.interactable = false;
  auto& keys = object.AddComponent<game::ButtonKeyboard>();
  engine::ScriptedInput& input = engine::Input::Scripted();

  input.KeyPress(engine::KeyCode::Space);  // no button yet: the key is ignored
  harness.Step(2);
  EXPECT_EQ(clicks, 0);

  // The earlier press must not be saved up: the final count of one leaves no room for a late click
  // once the button is set, nor for one from Return.
  keys.uiButton = &button;
  input.KeyDown(engine::KeyCode::Space);
  harness.Step(3);  // held: one click
  input.KeyUp(engine::KeyCode::Space);
  input.KeyPress(engine::KeyCode::Return);
  harness.Step(3);
  EXPECT_EQ(clicks, 1);
}
