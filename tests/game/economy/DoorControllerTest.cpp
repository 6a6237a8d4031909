// Doors on the zone paths: a survivor walking into the trigger swings the leaves open, they stay open
// for closeDelay and swing shut whatever stands in the doorway; the swing's timing is exact.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "game/economy/DoorController.h"
#include "tests/support/Harness.h"

using engine::Quaternion;
using game::DoorController;
using testing_support::Harness;

namespace {

constexpr engine::Vector3 kAway{0.0f, 0.0f, 20.0f};
constexpr engine::Vector3 kInDoorway{0.0f, 1.0f, 0.5f};

// A doorway at the origin with a trigger reaching 2 m out on both sides, and walkers to move into it.
class Doorway {
 public:
  Doorway(Harness& harness, DoorController::DoorType type, bool withLeaves = true) : world_(harness.world()) {
    world_.BeginBuild();
    engine::GameObject& object = world_.CreateObject("Door");
    auto& trigger = object.AddComponent<engine::BoxCollider>();
    trigger.SetIsTrigger(true);
    trigger.SetSize({2.0f, 2.2f, 4.0f});
    trigger.SetCenter({0.0f, 1.1f, 0.0f});
    controller = &object.AddComponent<DoorController>();
    controller->doorType = type;
    if (withLeaves) {
      if (type == DoorController::DoorType::Single) {
        controller->door = &Leaf("Leaf", -0.9f, 90.0f);
      } else {
        controller->leftDoor = &Leaf("LeftLeaf", -0.9f, 90.0f);
        controller->rightDoor = &Leaf("RightLeaf", 0.9f, 270.0f);
      }
    }
    survivor = &Walker("Survivor", "NPC");
    secondSurvivor = &Walker("SecondSurvivor", "NPC");
    crate = &Walker("Crate", "Untagged");
    world_.EndBuild();
  }

  engine::Transform& Leaf(const char* name, float x, float yaw) {
    engine::GameObject& leaf = world_.CreateObject(name, &controller->transform());
    leaf.transform().SetLocalPosition({x, 0.0f, 0.0f});
    leaf.transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
    return leaf.transform();
  }

  engine::Transform& Walker(const char* name, const char* tag) {
    engine::GameObject& walker = world_.CreateObject(name);
    walker.SetTag(tag);
    walker.transform().SetPosition(kAway);
    walker.AddComponent<engine::BoxCollider>().SetSize({0.5f, 1.8f, 0.5f});
    return walker.transform();
  }

  DoorController* controller = nullptr;
  engine::Transform* survivor = nullptr;
  engine::Transform* secondSurvivor = nullptr;
  engine::Transform* crate = nullptr;

 private:
  engine::World& world_;
};

float YawOf(const engine::Transform& leaf) { return leaf.localEulerAngles().y; }

float DegreesBetween(const Quaternion& a, const Quaternion& b) {
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// Seconds from now until `done` holds, stepping frames of `frame` seconds; -1 after `limit`.
template <class Done>
float SecondsUntil(Harness& harness, Done done, float frame = Harness::kFrameTime, float limit = 10.0f) {
  for (float waited = 0.0f; waited <= limit; waited += frame) {
    if (done()) return waited;
    harness.Step(1, frame);
  }
  return -1.0f;
}

}  // namespace

TEST(DoorController, a_swing_takes_one_over_open_speed_seconds_and_ends_exactly_on_the_open_rotation) {
  // A quarter of the swing per frame: the fourth frame's progress reaches 1 with no rounding.
  constexpr float kFrame = 0.125f;
  for (const auto type : {DoorController::DoorType::Single, DoorController::DoorType::Double}) {
    SCOPED_TRACE(type == DoorController::DoorType::Single ? "single" : "double");
    Harness harness;
    Doorway doorway(harness, type);
    DoorController& door = *doorway.controller;
    harness.Step(1, kFrame);
    const bool single = type == DoorController::DoorType::Single;
    engine::Transform& leaf = single ? *door.door : *door.leftDoor;
    const Quaternion closed = leaf.localRotation();
    const Quaternion open = single ? door.targetRotation : door.leftTargetRotation;
    const float openAngle = single ? door.openAngle : door.leftDoorOpenAngle;
    EXPECT_NEAR(DegreesBetween(closed, open), std::abs(openAngle), 0.01f);
    EXPECT_NEAR(engine::WrapDegrees(engine::EulerFromQuaternion(open).y - YawOf(leaf) - openAngle), 0.0f, 0.01f);

    door.StartSequence(door.OpenAndCloseDoor());
    EXPECT_TRUE(door.isAnimating);
    for (int frame = 1; frame <= 3; ++frame) {
      harness.Step(1, kFrame);
      const float progress = 0.25f * static_cast<float>(frame);
      EXPECT_NEAR(DegreesBetween(leaf.localRotation(), closed), progress * std::abs(openAngle), 0.01f) << frame;
      if (!single) {
        EXPECT_NEAR(DegreesBetween(door.rightDoor->localRotation(), door.rightInitialRotation),
                    progress * std::abs(door.rightDoorOpenAngle), 0.01f);
      }
      EXPECT_FALSE(door.isOpen);
    }
    harness.Step(1, kFrame);
    EXPECT_EQ(leaf.localRotation(), open);
    if (!single) {
      EXPECT_EQ(door.rightDoor->localRotation(), door.rightTargetRotation);
    }
    EXPECT_TRUE(door.isOpen);  // on the frame the leaves arrive
  }
}

TEST(DoorController, a_swing_started_on_its_own_ends_exactly_where_it_was_sent) {
  constexpr float kFrame = 0.125f;
  Harness harness;
  Doorway doorway(harness, DoorController::DoorType::Double);
  DoorController& door = *doorway.controller;
  harness.Step(1, kFrame);
  door.StartSequence(door.Rotate(door.leftDoor, door.leftInitialRotation, door.leftTargetRotation));
  door.StartSequence(door.RotateDoubleDoors(door.leftDoor, door.leftTargetRotation, door.leftInitialRotation,
                                            door.rightDoor, door.rightInitialRotation, door.rightTargetRotation));
  harness.Step(3, kFrame);
  EXPECT_NE(door.rightDoor->localRotation(), door.rightTargetRotation);
  harness.Step(1, kFrame);
  // Both swings end on their fourth frame; the double swing, started later, sets the left leaf last.
  EXPECT_EQ(door.leftDoor->localRotation(), door.leftInitialRotation);
  EXPECT_EQ(door.rightDoor->localRotation(), door.rightTargetRotation);
}

TEST(DoorController,
     closes_close_delay_after_opening_even_with_a_survivor_in_the_doorway_and_ignores_one_entering_while_it_closes) {
  Harness harness;
  Doorway doorway(harness, DoorController::DoorType::Single);
  DoorController& door = *doorway.controller;
  harness.Step();

  // Something that is not a survivor does not open it.
  doorway.crate->SetPosition(kInDoorway);
  harness.StepSeconds(0.5f);
  EXPECT_FALSE(door.isAnimating);

  doorway.survivor->SetPosition(kInDoorway);
  const float opening = SecondsUntil(harness, [&] { return door.isOpen; });
  ASSERT_GE(opening, 0.0f);
  EXPECT_NEAR(opening, 1.0f / door.openSpeed, 0.05f);
  EXPECT_EQ(door.door->localRotation(), door.targetRotation);

  // The survivor stays in the doorway; the door starts closing closeDelay later all the same.
  const Quaternion open = door.door->localRotation();
  const float held = SecondsUntil(harness, [&] { return door.door->localRotation() != open; });
  EXPECT_NEAR(held, door.closeDelay, 0.05f);

  // A second survivor walking in during the closing swing does not reopen it.
  doorway.secondSurvivor->SetPosition(kInDoorway + engine::Vector3{0.5f, 0.0f, -1.0f});
  const float closing = SecondsUntil(harness, [&] { return !door.isAnimating; });
  EXPECT_NEAR(closing, 1.0f / door.openSpeed, 0.05f);
  EXPECT_FALSE(door.isOpen);
  EXPECT_EQ(door.door->localRotation(), door.initialRotation);
  harness.StepSeconds(2.0f);
  EXPECT_FALSE(door.isAnimating);

  // Once shut, the next survivor to walk in opens it again.
  doorway.survivor->SetPosition(kAway);
  harness.StepSeconds(0.1f);
  doorway.survivor->SetPosition(kInDoorway);
  harness.StepSeconds(0.1f);
  EXPECT_TRUE(door.isAnimating);
}

TEST(DoorController, a_door_missing_its_leaves_logs_its_error_and_stays_shut) {
  struct Case {
    DoorController::DoorType type;
    const char* error;
  };
  for (const Case& c : {Case{DoorController::DoorType::Single, "DoorController: Single door is not assigned!"},
                        Case{DoorController::DoorType::Double,
                             "DoorController: Both left and right doors must be assigned for double door!"}}) {
    SCOPED_TRACE(c.error);
    Harness harness;
    Doorway doorway(harness, c.type, false);
    if (c.type == DoorController::DoorType::Double) doorway.controller->leftDoor = &doorway.Leaf("LeftLeaf", 0, 90);
    harness.Step();
    EXPECT_TRUE(harness.Logged(engine::LogLevel::Error, c.error));
    EXPECT_FALSE(doorway.controller->enabled());
    doorway.survivor->SetPosition(kInDoorway);
    harness.StepSeconds(0.5f);
    EXPECT_FALSE(doorway.controller->isAnimating);
  }
}
