/*
 * Steps a small scene and checks which virtual camera the main camera follows, and how it gets
 * from one to the next. The choice goes by priority first and then by which view was switched on
 * last; a blender on the main camera turns a change into a gradual move. Changes to views take
 * effect on the main camera at the next step, so the tests step the harness before looking at it.
 */
#include <gtest/gtest.h>

#include "engine/camera/FreeLookCamera.h"
#include "tests/engine/camera/CameraRigFixture.h"

using camera_testing::CameraRigFixture;
using engine::Vector3;

namespace {

void ExpectAt(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Moves its object in late update, to show the rig reads views after late update.
struct LateMover : engine::Component {
  Vector3 to{0.0f};
  // The main camera can only show this position in the same frame if it is posed after this call.
  void LateUpdate() override { transform().SetPosition(to); }
};

}  // namespace

TEST(CameraRig, the_most_recently_switched_on_view_wins_and_switching_it_off_returns_to_the_next_still_on) {
  CameraRigFixture rig;
  const Vector3 a{1, 0, 0}, b{2, 0, 0}, c{3, 0, 0};
  engine::VirtualCamera& viewA = rig.AddView("A", a);
  engine::VirtualCamera& viewB = rig.AddView("B", b);
  // Added last but switched off, so B is still the most recent view that is on.
  engine::VirtualCamera& viewC = rig.AddView("C", c, 60.0f, false);
  rig.harness.Step();
  ExpectAt(rig.mainPosition(), b);
  EXPECT_TRUE(viewB.isLive());

  viewC.gameObject().SetActive(true);
  rig.harness.Step();
  ExpectAt(rig.mainPosition(), c);

  viewC.gameObject().SetActive(false);  // back to B, the next most recent still on
  rig.harness.Step();
  ExpectAt(rig.mainPosition(), b);

  viewA.gameObject().SetActive(false);  // switching off one that is not live changes nothing
  rig.harness.Step();
  ExpectAt(rig.mainPosition(), b);

  viewA.gameObject().SetActive(true);  // on again, it is the most recent
  rig.harness.Step();
  ExpectAt(rig.mainPosition(), a);

  viewB.gameObject().SetActive(false);
  viewA.gameObject().SetActive(false);  // none on: the main camera stays where it was left
  rig.harness.Step();
  ExpectAt(rig.mainPosition(), a);
  EXPECT_EQ(viewA.isLive(), false);
}

TEST(CameraRig, a_higher_priority_beats_a_more_recent_view_until_it_is_switched_off) {
  CameraRigFixture rig;
  engine::VirtualCamera& high = rig.AddView("High", {5, 0, 0});
  // Set after the view is added and before the first step; it outranks the default priority of the
  // view added later.
  high.priority = 20;
  rig.AddView("Recent", {6, 0, 0});
  rig.harness.Step();
  ExpectAt(rig.mainPosition(), {5, 0, 0});
  // Disabling the component alone takes the view out of the running; its object stays active.
  high.SetEnabled(false);
  rig.harness.Step();
  ExpectAt(rig.mainPosition(), {6, 0, 0});
}

TEST(CameraRig, the_main_camera_takes_the_views_pose_and_lens_in_the_same_frame_after_late_update) {
  CameraRigFixture rig;
  engine::VirtualCamera& view = rig.AddView("View", {0, 0, 0}, 35.0f);
  view.transform().SetEulerAngles({0, 90, 0});
  // The view begins the frame at the origin and is moved during it. Reading its pose too early
  // would leave the main camera at the origin, one frame behind.
  view.gameObject().AddComponent<LateMover>().to = {4, 5, 6};
  rig.harness.Step();
  ExpectAt(rig.mainPosition(), {4, 5, 6});
  EXPECT_FLOAT_EQ(rig.main.fieldOfView, 35.0f);
  ExpectAt(rig.main.transform().forward(), view.transform().forward());
}

TEST(CameraRig, a_change_of_view_blends_over_the_default_blend_time_and_a_blend_time_of_zero_cuts) {
  CameraRigFixture rig;
  engine::CameraBlender& blender = rig.AddBlender(0.5f);
  rig.AddView("From", {0, 0, 0}, 60.0f);
  // This step makes the first view live. Without it the second view would be the first one seen
  // and be cut to, with no blend to test.
  rig.harness.Step();
  ExpectAt(rig.mainPosition(), {0, 0, 0});  // the first view is cut to

  engine::VirtualCamera& to = rig.AddView("To", {10, 0, 0}, 30.0f);
  rig.harness.Step();
  EXPECT_TRUE(blender.isBlending());
  EXPECT_EQ(blender.activeVirtualCamera(), &to);
  // About half of the 0.5 s has gone by. The bounds are wide, so they show a mix of both views
  // without fixing the shape of the blend curve.
  rig.harness.StepSeconds(0.25f);
  EXPECT_GT(rig.mainPosition().x, 1.0f);
  EXPECT_LT(rig.mainPosition().x, 9.0f);
  EXPECT_GT(rig.main.fieldOfView, 30.0f);
  EXPECT_LT(rig.main.fieldOfView, 60.0f);
  // Together with the time already stepped this passes 0.5 s, so the blend must be over and the
  // pose and lens exactly those of the new view.
  rig.harness.StepSeconds(0.26f);
  EXPECT_FALSE(blender.isBlending());
  ExpectAt(rig.mainPosition(), {10, 0, 0});
  EXPECT_FLOAT_EQ(rig.main.fieldOfView, 30.0f);

  blender.defaultBlendTime = 0.0f;
  // Switching the live view off hands over to the first one. With a blend time of zero a single
  // step must arrive fully.
  to.gameObject().SetActive(false);
  rig.harness.Step();
  ExpectAt(rig.mainPosition(), {0, 0, 0});
  EXPECT_FLOAT_EQ(rig.main.fieldOfView, 60.0f);
}

TEST(CameraRig, switching_back_in_the_middle_of_a_blend_carries_on_from_where_the_camera_is) {
  CameraRigFixture rig;
  rig.AddBlender(1.0f);
  rig.AddView("Home", {0, 0, 0});
  rig.harness.Step();
  engine::VirtualCamera& away = rig.AddView("Away", {10, 0, 0});
  rig.harness.StepSeconds(0.5f);
  const float reached = rig.mainPosition().x;
  // Makes sure the camera has really left home; otherwise the check for a jump would pass without
  // proving anything.
  ASSERT_GT(reached, 1.0f);
  away.gameObject().SetActive(false);
  rig.harness.Step();
  // The return starts from the pose reached, not from the far view at x = 10, so one frame moves
  // it by less than a centimetre.
  EXPECT_NEAR(rig.mainPosition().x, reached, 0.01f);  // no jump back
  rig.harness.StepSeconds(1.0f);
  ExpectAt(rig.mainPosition(), {0, 0, 0});
}

TEST(CameraRig, views_without_any_camera_in_the_scene_step_quietly) {
  testing_support::Harness harness;
  // A free look view with neither a target nor a main camera to drive; three steps must pass
  // without touching either.
  harness.world().CreateObject("Lonely view").AddComponent<engine::FreeLookCamera>();
  harness.Step(3);
  EXPECT_EQ(engine::Camera::main(), nullptr);
}
