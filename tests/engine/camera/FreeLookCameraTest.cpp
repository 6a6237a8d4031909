/*
 * Orbits a target with the free look camera and checks the result on the main camera. Heading and
 * height angle each come from an axis that turns an input value into a changing angle, and the
 * camera is then placed at the radius, looking at the target. The input is either written straight
 * into the axis or read by name from scripted mouse moves.
 */
#include <gtest/gtest.h>

#include "engine/camera/FreeLookCamera.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "tests/engine/camera/CameraRigFixture.h"

using camera_testing::CameraRigFixture;
using engine::Vector3;

namespace {

struct OrbitFixture : CameraRigFixture {
  // Declared before the orbit, since MakeOrbit places this object and follows it.
  engine::GameObject& target = harness.world().CreateObject("Target");
  engine::FreeLookCamera& orbit = MakeOrbit();

  engine::FreeLookCamera& MakeOrbit() {
    target.transform().SetPosition({0, 1, 0});
    auto& camera = harness.world().CreateObject("Orbit").AddComponent<engine::FreeLookCamera>();
    camera.follow = &target.transform();
    camera.radius = 4.0f;
    return camera;
  }
  // The main camera's distance from the target and whether it looks straight at it.
  float distance() const { return glm::length(mainPosition() - target.transform().position()); }
  float facing() const {
    // The cosine of the angle between the view direction and the direction to the target: 1 means
    // straight at it.
    return glm::dot(main.transform().forward(), glm::normalize(target.transform().position() - mainPosition()));
  }
};

}  // namespace

TEST(FreeLookCamera, values_fed_by_code_orbit_the_target_at_its_radius_within_the_height_limits) {
  OrbitFixture rig;
  // With a name set, the axis would take its value from the input each frame and overwrite what
  // the test writes.
  rig.orbit.xAxis.inputAxisName.clear();
  rig.orbit.yAxis.inputAxisName.clear();
  rig.orbit.yAxis.value = 0.0f;
  rig.harness.Step();
  EXPECT_NEAR(rig.distance(), 4.0f, 1e-4f);
  EXPECT_NEAR(rig.facing(), 1.0f, 1e-5f);
  EXPECT_NEAR(rig.mainPosition().z, 4.0f, 1e-4f);  // heading 0: behind the target, looking down -Z

  rig.orbit.xAxis.inputAxisValue = 1.0f;  // a full second of it: 300 degrees, wrapped into range
  rig.harness.StepSeconds(1.0f);
  // A turn of 300 degrees is the same as 300 - 360 = -60, and the axis keeps its value in the
  // wrapped form.
  EXPECT_NEAR(rig.orbit.xAxis.value, -60.0f, 0.5f);
  EXPECT_NEAR(rig.distance(), 4.0f, 1e-4f);
  EXPECT_NEAR(rig.facing(), 1.0f, 1e-5f);

  rig.orbit.xAxis.inputAxisValue = 0.0f;
  rig.orbit.yAxis.inputAxisValue = -10.0f;  // inverted input: pushing down raises the camera
  rig.harness.StepSeconds(1.0f);
  // This input would carry the angle far past the limit within the second, so it must stop exactly
  // at 70.
  EXPECT_FLOAT_EQ(rig.orbit.yAxis.value, 70.0f);
  // At 70 degrees the camera is 4 × sin 70°, about 3.76, above the target's height of 1.
  EXPECT_GT(rig.mainPosition().y, 1.0f + 3.7f);
}

TEST(FreeLookCamera, a_named_axis_is_read_from_input_each_frame) {
  OrbitFixture rig;
  engine::ScriptedInput& input = engine::Input::Scripted();
  // Gives the mouse a known starting place, so that the next move is a difference of exactly 50
  // pixels.
  input.MouseMove({100, 100});
  rig.harness.Step();
  const float before = rig.orbit.xAxis.value;
  input.MouseMove({150, 100});  // "Mouse X" reads 5 this frame
  rig.harness.Step();
  EXPECT_FLOAT_EQ(rig.orbit.xAxis.inputAxisValue, 5.0f);
  // At 300 degrees a second for one frame of 1/60 s, an input of 5 turns the camera by 25 degrees.
  EXPECT_NEAR(rig.orbit.xAxis.value - before, 5.0f * 300.0f / 60.0f, 1e-3f);
  // The mouse has not moved again, so the axis must fall back to zero instead of holding the last
  // movement.
  rig.harness.Step();
  EXPECT_FLOAT_EQ(rig.orbit.xAxis.inputAxisValue, 0.0f);
}
