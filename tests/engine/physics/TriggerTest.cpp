#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsFixtures.h"
#include "tests/support/Harness.h"

using testing_support::Harness;
using namespace physics_fixtures;

namespace {

// Writes down every enter it hears as "<own object> <- <other collider's object>".
struct EnterLog : engine::Component {
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(engine::Collider& other) override {
    log->push_back(gameObject().name() + " <- " + other.gameObject().name());
  }
};

EnterLog& Listen(engine::Collider& collider, std::vector<std::string>& log) {
  auto& listener = collider.gameObject().AddComponent<EnterLog>();
  listener.log = &log;
  return listener;
}

// One fixed step per frame.
void StepPhysics(Harness& harness, int steps = 1) { harness.Step(steps, engine::TimeState::kFixedDeltaTime); }

}  // namespace

TEST(PhysicsTrigger, reports_one_enter_per_entering_collider_to_both_sides_and_not_again_while_inside) {
  Harness harness;
  engine::World& world = harness.world();
  std::vector<std::string> log;
  engine::BoxCollider& gate = MakeTrigger(world, "Gate", {0, 0, 0});
  Listen(gate, log);
  engine::BoxCollider& first = MakeBox(world, "Survivor A", {5, 0, 0});
  engine::BoxCollider& second = MakeBox(world, "Survivor B", {-5, 0, 0});
  Listen(first, log);
  StepPhysics(harness);
  EXPECT_TRUE(log.empty());

  // Walked in by game code, as navigation agents move survivors: no rigid body needed.
  first.transform().SetPosition({0.5f, 0, 0});
  StepPhysics(harness, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"Gate <- Survivor A", "Survivor A <- Gate"}));

  log.clear();
  second.transform().SetPosition({-0.5f, 0, 0});
  first.transform().SetPosition({0.2f, 0, 0});  // still inside
  StepPhysics(harness, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"Gate <- Survivor B"}));

  // Out and back in again is a new enter.
  log.clear();
  first.transform().SetPosition({5, 0, 0});
  StepPhysics(harness);
  first.transform().SetPosition({0, 0, 0});
  StepPhysics(harness);
  EXPECT_EQ(log, (std::vector<std::string>{"Gate <- Survivor A", "Survivor A <- Gate"}));
}

TEST(PhysicsTrigger, a_collider_switched_off_inside_enters_again_when_switched_back_on) {
  Harness harness;
  engine::World& world = harness.world();
  std::vector<std::string> log;
  Listen(MakeTrigger(world, "Door", {0, 0, 0}), log);
  engine::BoxCollider& survivor = MakeBox(world, "Survivor", {0, 0, 0});
  StepPhysics(harness);
  ASSERT_EQ(log.size(), 1u);

  survivor.gameObject().SetActive(false);  // back to the pool
  StepPhysics(harness);
  EXPECT_EQ(log.size(), 1u);
  survivor.gameObject().SetActive(true);
  StepPhysics(harness);
  EXPECT_EQ(log.size(), 2u);

  // A destroyed collider triggers nothing, even in the frame of its destroy.
  log.clear();
  survivor.gameObject().SetActive(false);
  StepPhysics(harness);
  survivor.gameObject().SetActive(true);
  world.Destroy(survivor.gameObject());
  StepPhysics(harness);
  EXPECT_TRUE(log.empty());
}

TEST(PhysicsTrigger, switched_off_receivers_other_triggers_and_ignored_colliders_hear_nothing) {
  Harness harness;
  engine::World& world = harness.world();
  std::vector<std::string> log;
  engine::BoxCollider& door = MakeTrigger(world, "Door", {0, 0, 0});
  EnterLog& inert = Listen(door, log);
  inert.SetEnabled(false);  // a door that switched itself off for a missing leaf
  MakeTrigger(world, "Escort volume", {0.5f, 0, 0});
  engine::BoxCollider& bullet = MakeBox(world, "Bullet", {0, 0, 0}, engine::Vector3{0.1f});
  engine::Physics::IgnoreCollision(door, bullet);
  StepPhysics(harness, 2);
  EXPECT_TRUE(log.empty());

  inert.SetEnabled(true);
  MakeBox(world, "Survivor", {0, 0, 0});
  StepPhysics(harness);
  EXPECT_EQ(log, (std::vector<std::string>{"Door <- Survivor"}));
}

TEST(PhysicsTrigger, a_receiver_that_switches_the_entering_collider_off_stops_its_other_enters) {
  struct Catcher : engine::Component {
    int heard = 0;
    void OnTriggerEnter(engine::Collider& other) override {
      ++heard;
      other.gameObject().SetActive(false);
    }
  };
  Harness harness;
  engine::World& world = harness.world();
  auto& first = MakeTrigger(world, "First", {0, 0, 0}).gameObject().AddComponent<Catcher>();
  auto& second = MakeTrigger(world, "Second", {0, 0, 0}).gameObject().AddComponent<Catcher>();
  MakeBox(world, "Survivor", {0, 0, 0});
  StepPhysics(harness);
  EXPECT_EQ(first.heard + second.heard, 1);
}

// Colliders that stand still keep the verdict of the last step; each kind of change between them must
// still be seen: the trigger moving, a shape growing, a body pushed by the simulation, a pair no
// longer ignored.
TEST(PhysicsTrigger, colliders_at_rest_enter_once_anything_between_them_changes) {
  Harness harness;
  engine::World& world = harness.world();
  std::vector<std::string> log;
  engine::BoxCollider& door = MakeTrigger(world, "Door", {0, 0, 0});
  Listen(door, log);
  MakeBox(world, "Crate", {0, 0, 2.8f});
  engine::BoxCollider& plank = MakeBox(world, "Plank", {3, 0, 1.5f}, engine::Vector3{0.5f});
  engine::BoxCollider& ghost = MakeBox(world, "Ghost", {0, -0.5f, 1.5f}, engine::Vector3{0.5f});
  engine::Physics::IgnoreCollision(door, ghost);
  engine::Rigidbody& ball = MakeBall(world, "Ball", {-4, 0, 1.5f});
  StepPhysics(harness, 5);
  EXPECT_TRUE(log.empty());

  door.transform().SetPosition({0, 0, 1.5f});  // the volume moves onto the crate
  StepPhysics(harness, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"Door <- Crate"}));

  log.clear();
  plank.SetSize({5.0f, 0.5f, 0.5f});  // grows into the volume where it lies
  StepPhysics(harness, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"Door <- Plank"}));

  log.clear();
  ball.SetVelocity({5, 0, 0});  // rolled in by the simulation, no game code moving it
  StepPhysics(harness, 30);
  EXPECT_EQ(log, (std::vector<std::string>{"Door <- Ball"}));

  log.clear();
  engine::Physics::IgnoreCollision(door, ghost, false);  // inside all along, now it counts
  StepPhysics(harness);
  EXPECT_EQ(log, (std::vector<std::string>{"Door <- Ghost"}));
}
