/*
 * Measures how the noise component shakes a still view, by comparing the main camera with the pose
 * the view was given. The first test compares whole runs of offsets across seeds and gains; the
 * second raises and lowers the gain on one running rig and watches the rotation. The shake is laid
 * over the view's pose and never builds up in it, so a gain of zero brings the exact pose back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/CameraNoise.h"
#include "tests/engine/camera/CameraRigFixture.h"

using camera_testing::CameraRigFixture;
using engine::Vector3;

namespace {

// The main camera's offsets from a still view over a second, with the noise stage set up by `setUp`.
std::vector<Vector3> Offsets(uint32_t seed, float gain) {
  // A new rig for each call starts every run from the same state, which an exact repeat needs.
  CameraRigFixture rig;
  engine::VirtualCamera& view = rig.AddView("Shaky", {1, 2, 3});
  auto& noise = view.gameObject().AddComponent<engine::CameraNoise>();
  noise.seed = seed;
  noise.amplitudeGain = gain;
  std::vector<Vector3> offsets;
  for (int frame = 0; frame < 60; ++frame) {
    rig.harness.Step();
    offsets.push_back(rig.mainPosition() - Vector3{1, 2, 3});
  }
  return offsets;
}

float Largest(const std::vector<Vector3>& offsets) {
  float largest = 0.0f;
  // The largest offset along a single axis, not the length of the vector, so it can be held
  // against a limit per axis.
  for (const Vector3& o : offsets) largest = std::max({largest, std::abs(o.x), std::abs(o.y), std::abs(o.z)});
  return largest;
}

}  // namespace

TEST(CameraNoise, the_shake_repeats_for_a_seed_scales_with_the_gain_and_stops_at_gain_zero) {
  const std::vector<Vector3> once = Offsets(7, 1.0f);
  const std::vector<Vector3> again = Offsets(7, 1.0f);
  const std::vector<Vector3> doubled = Offsets(7, 2.0f);
  const std::vector<Vector3> otherSeed = Offsets(8, 1.0f);
  EXPECT_EQ(once, again);
  EXPECT_GT(Largest(once), 0.002f);         // it does shake
  EXPECT_LE(Largest(once), 0.02f + 1e-5f);  // within the profile's 2 cm at gain 1
  EXPECT_NE(once, otherSeed);
  for (size_t i = 0; i < once.size(); ++i) {
    // The shake grows in step with the gain. The tolerance covers the rounding left by subtracting
    // the view's position.
    EXPECT_NEAR(doubled[i].x, 2.0f * once[i].x, 1e-5f);
    EXPECT_NEAR(doubled[i].y, 2.0f * once[i].y, 1e-5f);
  }
  EXPECT_EQ(Largest(Offsets(7, 0.0f)), 0.0f);
}

TEST(CameraNoise, a_gain_raised_for_a_moment_shakes_the_camera_and_setting_it_back_leaves_it_still) {
  CameraRigFixture rig;
  engine::VirtualCamera& view = rig.AddView("Gun view", {0, 1, 0});
  view.transform().SetEulerAngles({0, 30, 0});
  auto& noise = view.gameObject().AddComponent<engine::CameraNoise>();
  noise.amplitudeGain = 0.0f;
  rig.harness.Step(5);
  const engine::Quaternion still = rig.main.transform().rotation();
  // The dot product of two unit quaternions is 1 when they are the same rotation.
  EXPECT_NEAR(glm::dot(still, view.transform().rotation()), 1.0f, 1e-6f);

  noise.amplitudeGain = 2.0f;
  bool turned = false;
  for (int frame = 0; frame < 10; ++frame) {
    rig.harness.Step();
    // A quaternion and its negative are the same rotation, hence the absolute value. Falling 1e-7
    // short of 1 is a turn of about 0.05 degrees. One such frame out of ten is enough, since noise
    // may pass near zero in a single frame.
    turned = turned || std::abs(glm::dot(rig.main.transform().rotation(), still)) < 1.0f - 1e-7f;
  }
  EXPECT_TRUE(turned);
  noise.amplitudeGain = 0.0f;
  rig.harness.Step();
  EXPECT_NEAR(std::abs(glm::dot(rig.main.transform().rotation(), still)), 1.0f, 1e-6f);
  // Exact equality: no trace of the earlier shake may remain in the position.
  EXPECT_EQ(rig.mainPosition(), (Vector3{0, 1, 0}));
}
