/*
 * Checks how bodies answer to impulses, forces, gravity, contacts and being moved by game code,
 * and how a character controller reports its moves. The body tests set up a ball or a box, push
 * it, run a known number of fixed steps and compare velocity and transform with values worked out
 * by hand. Velocities are often read before any step, because impulses and velocity changes must
 * show at once. The controller test differs: it moves its object from a component's Update() with
 * longer frames.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixtures.h"
#include "tests/support/Harness.h"

using testing_support::Harness;
using namespace physics_fixtures;

namespace {
constexpr float kStep = engine::TimeState::kFixedDeltaTime;
// Each frame lasts exactly one fixed step, so `steps` is also the number of physics steps and
// distances can be worked out as velocity * steps * kStep. Another frame length could run no step
// or several in a frame.
void StepPhysics(Harness& harness, int steps = 1) { harness.Step(steps, kStep); }
}  // namespace

TEST(Rigidbody, an_impulse_gives_impulse_over_mass_and_the_body_carries_its_transform) {
  Harness harness;
  engine::Rigidbody& ball = MakeBall(harness.world(), "Case", {0, 10, 0});
  ball.SetMass(2.0f);
  // An impulse of 8 on a mass of 2 gives 8 / 2 = 4 m/s, read back below without a step in between.
  ball.AddForce({0, 0, -8}, engine::ForceMode::Impulse);
  ExpectNear(ball.velocity(), {0, 0, -4});

  StepPhysics(harness, 5);
  ExpectNear(ball.velocity(), {0, 0, -4});
  // Five steps of 0.02 s at 4 m/s carry the ball 0.4 m along -Z.
  ExpectNear(ball.transform().position(), {0, 10, -4 * 5 * kStep});
  ExpectNear(ball.position(), ball.transform().position());

  // A velocity change ignores the mass; a force spreads over one step.
  ball.AddForce({1, 0, 0}, engine::ForceMode::VelocityChange);
  ExpectNear(ball.velocity(), {1, 0, -4});
  ball.AddForce({100, 0, 0}, engine::ForceMode::Force);
  StepPhysics(harness);
  // The force adds 100 / 2 * 0.02 = 1 m/s over its single step, which takes x from 1 to 2.
  ExpectNear(ball.velocity(), {1 + 100 / 2.0f * kStep, 0, -4});
}

TEST(Rigidbody, falls_under_gravity_onto_a_floor_unless_the_pair_is_ignored) {
  for (const bool ignored : {false, true}) {
    SCOPED_TRACE(ignored ? "ignored" : "colliding");
    Harness harness;
    // A 1 m thick box centred at -0.5 has its top at y = 0, so a ball of radius 0.5 comes to rest
    // with its centre at 0.5.
    engine::BoxCollider& floor = MakeBox(harness.world(), "Floor", {0, -0.5f, 0}, {10, 1, 10});
    engine::Rigidbody& ball = MakeBall(harness.world(), "Ball", {0, 2, 0}, true);
    if (ignored) engine::Physics::IgnoreCollision(floor, *ball.gameObject().GetComponent<engine::Collider>());
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(floor, *ball.gameObject().GetComponent<engine::Collider>()) ==
                ignored);
    StepPhysics(harness, 100);  // two seconds
    if (ignored) {
      // Two seconds of free fall under Earth's gravity cover about 19.6 m, which leaves a wide
      // margin below -10.
      EXPECT_LT(ball.transform().position().y, -10.0f);
    } else {
      EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);  // resting on the floor
    }
  }
}

TEST(Rigidbody, spin_is_held_to_its_maximum_and_points_move_with_it) {
  Harness harness;
  engine::Rigidbody& shell = MakeBall(harness.world(), "Shell", {0, 0, 0});
  shell.transform().SetEulerAngles({0, 90, 0});  // own Y is world Y; own X is world -Z
  shell.SetMaxAngularVelocity(30.0f);
  // The impulse is far beyond what the limit allows, and the spin is read back at once, so the
  // limit has to hold without a step.
  shell.AddRelativeTorque({0, -1000, 0}, engine::ForceMode::Impulse);
  ExpectNear(shell.angularVelocity(), {0, -30, 0});

  // Setting the linear velocity must leave the spin alone, since the point velocity below is made
  // of both.
  shell.SetVelocity({1, 0, 0});
  // Spinning about -Y, the point 1 m out along +X moves towards +Z: v + w x r.
  ExpectNear(shell.GetPointVelocity({1, 0, 0}), {1, 0, 30});

  shell.SetAngularVelocity({0, 0, 5});
  // Turning by 0.1 about world -Z takes 0.1 off the 5 about +Z, which gives 4.9.
  shell.AddRelativeTorque({0.1f, 0, 0}, engine::ForceMode::VelocityChange);  // own X is world -Z
  ExpectNear(shell.angularVelocity(), {0, 0, 4.9f});
}

TEST(Rigidbody, kinematic_bodies_and_bodies_without_gravity_stay_put) {
  Harness harness;
  // Gravity is on for this ball, so only being kinematic can keep it in place.
  engine::Rigidbody& tower = MakeBall(harness.world(), "Tower player", {0, 5, 0}, true);
  tower.SetIsKinematic(true);
  tower.AddForce({0, 0, -10}, engine::ForceMode::Impulse);
  engine::Rigidbody& floating = MakeBall(harness.world(), "Floating", {3, 5, 0}, false);
  StepPhysics(harness, 50);
  ExpectNear(tower.transform().position(), {0, 5, 0});
  ExpectNear(tower.velocity(), {0, 0, 0});
  ExpectNear(floating.transform().position(), {3, 5, 0});

  // Game code moving a body takes it there.
  floating.transform().SetPosition({3, 1, 0});
  floating.SetVelocity({0, 1, 0});
  StepPhysics(harness);
  // One step at 1 m/s from the new height of 1 gives 1.02; a body still at its old place would be
  // near y = 5.
  ExpectNear(floating.transform().position(), {3, 1 + kStep, 0});
}

TEST(Rigidbody, continuous_collision_stops_a_fast_small_body_at_a_thin_wall) {
  for (const bool continuous : {false, true}) {
    SCOPED_TRACE(continuous ? "continuous" : "discrete");
    Harness harness;
    MakeBox(harness.world(), "Wall", {0, 0, -5}, {4, 4, 0.05f});
    engine::GameObject& bullet = MakeObject(harness.world(), "Bullet", {0, 0, 0});
    bullet.AddComponent<engine::SphereCollider>().SetRadius(0.02f);
    auto& body = bullet.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetMass(0.01f);
    body.SetContinuousCollision(continuous);
    // Free flight ends the steps at z = -6, -12 and -18, so no step ends at the wall at -5. The
    // discrete run proves that this set-up does tunnel, which gives the continuous run its
    // meaning.
    body.SetVelocity({0, 0, -300});  // 6 m per step
    StepPhysics(harness, 3);
    if (continuous) {
      EXPECT_GT(bullet.transform().position().z, -5.0f);
    } else {
      EXPECT_LT(bullet.transform().position().z, -10.0f);  // tunnelled through
    }
  }
}

TEST(Rigidbody, a_pooled_body_switched_back_on_starts_at_rest_where_it_was_placed) {
  Harness harness;
  engine::Rigidbody& ball = MakeBall(harness.world(), "Bullet_0", {0, 0, 0});
  ball.SetVelocity({0, 0, -20});
  StepPhysics(harness, 2);
  ball.gameObject().SetActive(false);
  // Moved while switched off, so switching on has to pick up the new place. A kept velocity would
  // also show: one step at 20 m/s would put the ball at z = -0.4.
  ball.transform().SetPosition({4, 0, 0});
  ball.gameObject().SetActive(true);
  ExpectNear(ball.velocity(), {0, 0, 0});
  StepPhysics(harness);
  ExpectNear(ball.transform().position(), {4, 0, 0});
}

TEST(CharacterController, reports_the_velocity_of_its_last_move_and_stops_at_a_wall) {
  Harness harness;
  MakeBox(harness.world(), "Wall", {0, 1, -3}, {4, 4, 1});  // near face at z = -2.5
  engine::GameObject& player = MakeObject(harness.world(), "Player", {0, 1, 0});
  auto& controller = player.AddComponent<engine::CharacterController>();

  struct Walker : engine::Component {
    engine::CharacterController* controller = nullptr;
    // Asks for 3 m/s along -Z, which is 0.3 m in a frame of 0.1 s. The controller has to be set
    // before the first frame.
    void Update() override { controller->Move(engine::Vector3{0, 0, -3} * engine::Time::deltaTime()); }
  };
  player.AddComponent<Walker>().controller = &controller;
  harness.Step(1, 0.1f);
  ExpectNear(controller.velocity(), {0, 0, -3});
  ExpectNear(player.transform().position(), {0, 1, -0.3f});

  // Twenty frames ask for 6 m, but contact comes after 2 m. The velocity must then fall to about
  // zero although Move() is still asked for 3 m/s, as it reports the movement made and not the one
  // wanted.
  harness.Step(20, 0.1f);                                      // far enough to reach the wall
  EXPECT_NEAR(player.transform().position().z, -2.0f, 0.02f);  // capsule radius 0.5 from the face
  ExpectNear(controller.velocity(), {0, 0, 0}, 0.2f);
}
