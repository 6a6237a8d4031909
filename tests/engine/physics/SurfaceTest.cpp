#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/physics/PhysicsFixtures.h"
#include "tests/support/Harness.h"

using physics_fixtures::MakeBall;
using physics_fixtures::MakeBox;
using testing_support::Harness;

namespace {

// The highest the ball's bottom climbs after it first touched the floor (top at y = 0), in metres.
float ReboundHeight(float ballRestitution, float floorRestitution) {
  Harness harness;
  MakeBox(harness.world(), "Floor", {0, -0.5f, 0}, {20, 1, 20}).SetRestitution(floorRestitution);
  engine::Rigidbody& ball = MakeBall(harness.world(), "Ball", {0, 3.0f, 0}, true);
  ball.gameObject().GetComponent<engine::SphereCollider>()->SetRestitution(ballRestitution);
  bool touched = false;
  float highest = 0.0f;
  for (int frame = 0; frame < 180; ++frame) {
    harness.Step();
    const float bottom = ball.transform().position().y - 0.5f;
    if (!touched) {
      touched = bottom < 0.1f && ball.velocity().y > -0.5f;  // the floor has stopped or turned it
      continue;
    }
    highest = std::max(highest, bottom);
  }
  EXPECT_TRUE(touched);
  return highest;
}

// How far a box set down on a 20 degree slope has moved after two seconds, in metres.
float SlideDistance(float boxFriction, float slopeFriction) {
  Harness harness;
  const engine::Quaternion tilt = engine::QuaternionFromEuler({0, 0, 20});
  engine::BoxCollider& slope = MakeBox(harness.world(), "Slope", {0, 0, 0}, {20, 1, 20});
  slope.transform().SetRotation(tilt);
  slope.SetFriction(slopeFriction);
  const engine::Vector3 start = tilt * engine::Vector3{0, 0.5f + 0.25f + 0.001f, 0};
  engine::BoxCollider& box = MakeBox(harness.world(), "Crate", start, engine::Vector3{0.5f});
  box.transform().SetRotation(tilt);
  box.SetFriction(boxFriction);
  box.gameObject().AddComponent<engine::Rigidbody>();
  harness.StepSeconds(2.0f);
  return glm::length(box.transform().position() - start);
}

}  // namespace

TEST(ColliderSurface, restitution_makes_a_dropped_ball_bounce_and_the_bouncier_surface_counts) {
  // Dropped 2.5 m: 0.8 of the speed back is 0.64 of the height, less what the step loses.
  EXPECT_GT(ReboundHeight(0.8f, 0.0f), 1.2f);
  EXPECT_GT(ReboundHeight(0.0f, 0.8f), 1.2f);
  EXPECT_LT(ReboundHeight(0.0f, 0.0f), 0.02f);
  const float lively = ReboundHeight(1.0f, 0.0f);
  EXPECT_GT(lively, ReboundHeight(0.5f, 0.0f) + 0.5f);
  EXPECT_LT(lively, 2.6f);  // never higher than it fell from
}

TEST(ColliderSurface, friction_holds_a_box_on_a_slope_and_without_it_the_box_slides) {
  EXPECT_LT(SlideDistance(1.0f, 0.5f), 0.01f);
  EXPECT_GT(SlideDistance(0.0f, 0.5f), 1.0f);
  EXPECT_GT(SlideDistance(1.0f, 0.0f), 1.0f);  // ice under a grippy box still slides
}

TEST(ColliderSurface, values_out_of_range_are_held_with_a_warning) {
  Harness harness;
  engine::BoxCollider& box = MakeBox(harness.world(), "Crate", {0, 0, 0});
  box.SetRestitution(1.5f);
  box.SetFriction(-2.0f);
  EXPECT_EQ(box.restitution(), 1.0f);
  EXPECT_EQ(box.friction(), 0.0f);
  EXPECT_TRUE(harness.Logged(engine::LogLevel::Warning, "Collider on 'Crate' was given restitution 1.5; it uses 1"));
  EXPECT_TRUE(harness.Logged(engine::LogLevel::Warning, "Collider on 'Crate' was given friction -2; it uses 0"));
}
