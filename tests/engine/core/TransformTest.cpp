#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/Harness.h"
#include "tests/support/VectorExpectations.h"

using testing_support::Harness;

using testing_support::ExpectNear;

TEST(Transform, children_follow_their_parent_and_keep_their_world_place_when_reparented) {
  Harness harness;
  engine::GameObject& parent = harness.world().CreateObject("Parent");
  engine::GameObject& child = harness.world().CreateObject("Child", &parent.transform());
  child.transform().SetLocalPosition({0, 0, -2});
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  // A quarter turn left about Y carries the child's -Z offset onto -X.
  ExpectNear(child.transform().position(), {8, 0, 0});

  engine::GameObject& other = harness.world().CreateObject("Other");
  other.transform().SetPosition({0, 5, 0});
  child.transform().SetParent(&other.transform());
  ExpectNear(child.transform().position(), {8, 0, 0});
  ExpectNear(child.transform().localPosition(), {8, -5, 0});
}

TEST(Transform, euler_angles_read_back_as_set_within_zero_to_three_sixty) {
  const engine::Vector3 cases[] = {{0, 180, 0}, {10, 270, 0}, {350, 90, 5}, {0, 0, 0}, {45, 30, 60}};
  for (const engine::Vector3& angles : cases) {
    const engine::Vector3 back = engine::EulerFromQuaternion(engine::QuaternionFromEuler(angles));
    ExpectNear(back, angles);
  }
  EXPECT_NEAR(engine::EulerFromQuaternion(engine::QuaternionFromEuler({0, -90, 0})).y, 270.0f, 1e-3f);
}

TEST(Transform, find_takes_a_child_name_or_a_path_of_names) {
  Harness harness;
  engine::GameObject& root = harness.world().CreateObject("Survivor");
  engine::GameObject& hips = harness.world().CreateObject("Root", &root.transform());
  engine::GameObject& spine = harness.world().CreateObject("Spine", &hips.transform());
  EXPECT_EQ(root.transform().Find("Root"), &hips.transform());
  EXPECT_EQ(root.transform().Find("Root/Spine"), &spine.transform());
  EXPECT_EQ(root.transform().Find("Spine"), nullptr);
  EXPECT_EQ(root.transform().Find("Root/Missing"), nullptr);
}

TEST(Transform, a_forward_rotation_looks_at_its_target) {
  Harness harness;
  engine::GameObject& eye = harness.world().CreateObject("Eye");
  eye.transform().SetPosition({1, 1, 1});
  eye.transform().LookAt({1, 1, -9});
  ExpectNear(eye.transform().forward(), {0, 0, -1});
  eye.transform().LookAt({6, 1, 1});
  ExpectNear(eye.transform().forward(), {1, 0, 0});
}
