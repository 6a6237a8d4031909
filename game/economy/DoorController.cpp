/*
 * Swings a door's one or two leaves open and shut when a survivor enters its trigger. Start
 * records the closed rotations and derives the open ones, and until that has succeeded the trigger
 * is ignored. The trigger then starts one sequence that opens, waits and closes, moving the leaves
 * a step per frame with a progress value that runs from 0 to 1. The isAnimating flag stays set for
 * that whole sequence, so a second one cannot start over the same leaves.
 */
#include "game/economy/DoorController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace game {
namespace {

constexpr const char* kSurvivorTag = "NPC";

// The leaf's rotation with its yaw turned by `degrees`, the other Euler angles kept.
engine::Quaternion YawedBy(const engine::Quaternion& rotation, float degrees) {
  engine::Vector3 euler = engine::EulerFromQuaternion(rotation);
  euler.y += degrees;
  return engine::QuaternionFromEuler(euler);
}

// Adds this frame's share of the swing to `progress`; true once the swing has reached its end.
bool AdvanceSwing(float& progress, float openSpeed) {
  // With openSpeed 2, a frame of 0.25 s adds 0.5, so two such frames finish the swing. openSpeed
  // must be above 0, or progress never reaches 1 and the sequence never ends.
  progress += engine::Time::deltaTime() * openSpeed;
  return progress >= 1.0f;
}

}  // namespace

void DoorController::Start() {
  if (doorType == DoorType::Single) {
    if (!door) {
      engine::Log::Error("DoorController: Single door is not assigned!");
      // Returning here leaves leavesRecorded_ false, so the trigger handler never reaches the
      // missing leaf.
      SetEnabled(false);
      return;
    }
    initialRotation = door->localRotation();
    targetRotation = YawedBy(initialRotation, openAngle);
    leavesRecorded_ = true;
    return;
  }
  if (!leftDoor || !rightDoor) {
    engine::Log::Error("DoorController: Both left and right doors must be assigned for double door!");
    SetEnabled(false);
    return;
  }
  leftInitialRotation = leftDoor->localRotation();
  rightInitialRotation = rightDoor->localRotation();
  leftTargetRotation = YawedBy(leftInitialRotation, leftDoorOpenAngle);
  rightTargetRotation = YawedBy(rightInitialRotation, rightDoorOpenAngle);
  leavesRecorded_ = true;
}

void DoorController::OnTriggerEnter(engine::Collider& other) {
  // Until its start has recorded the leaves' rotations (and found the leaves) the door stays shut.
  if (!leavesRecorded_ || isAnimating || isOpen) return;
  if (!other.gameObject().CompareTag(kSurvivorTag)) return;
  doorSequence_ = StartSequence(OpenAndCloseDoor());
}

engine::Sequence DoorController::OpenAndCloseDoor() {
  isAnimating = true;
  PlayClip(OpenClip);
  // The swings run inside this sequence, so the door counts as open on the frame the leaves arrive.
  float progress = 0.0f;
  RememberSwingStart();
  // The wait comes before the step, so the first step uses the next frame's time and not that of
  // the frame in which the trigger fired.
  do {
    co_await engine::NextFrame();
  } while (!SwingLeaves(true, progress));
  isOpen = true;
  co_await engine::WaitForSeconds(closeDelay);
  PlayClip(CloseClip);
  progress = 0.0f;
  RememberSwingStart();
  do {
    co_await engine::NextFrame();
  } while (!SwingLeaves(false, progress));
  // Both flags are cleared only after the leaves are shut, which is what lets the trigger start
  // the next cycle.
  isOpen = false;
  isAnimating = false;
}

void DoorController::RememberSwingStart() {
  swingFrom_[0] = (doorType == DoorType::Single ? door : leftDoor)->localRotation();
  if (doorType == DoorType::Double) swingFrom_[1] = rightDoor->localRotation();
}

bool DoorController::SwingLeaves(bool opening, float& progress) {
  const bool done = AdvanceSwing(progress, openSpeed);
  if (doorType == DoorType::Single) {
    SetLeaf(*door, swingFrom_[0], opening ? targetRotation : initialRotation, progress);
  } else {
    SetLeaf(*leftDoor, swingFrom_[0], opening ? leftTargetRotation : leftInitialRotation, progress);
    SetLeaf(*rightDoor, swingFrom_[1], opening ? rightTargetRotation : rightInitialRotation, progress);
  }
  return done;
}

void DoorController::SetLeaf(engine::Transform& leaf, const engine::Quaternion& from, const engine::Quaternion& to,
                             float progress) {
  // The last step usually overshoots, for example from 0.9 to 1.2, so the end rotation is set
  // directly instead of being extrapolated. Before that, slerp takes the shorter arc, so an angle
  // above 180 degrees would swing the leaf the other way round.
  leaf.SetLocalRotation(progress >= 1.0f ? to : glm::slerp(from, to, progress));
}

engine::Sequence DoorController::Rotate(engine::Transform* leaf, engine::Quaternion fromRot, engine::Quaternion toRot) {
  float progress = 0.0f;
  bool done = false;
  while (!done) {
    co_await engine::NextFrame();
    done = AdvanceSwing(progress, openSpeed);
    SetLeaf(*leaf, fromRot, toRot, progress);
  }
}

engine::Sequence DoorController::RotateDoubleDoors(engine::Transform* left, engine::Quaternion fromLeft,
                                                   engine::Quaternion toLeft, engine::Transform* right,
                                                   engine::Quaternion fromRight, engine::Quaternion toRight) {
  float progress = 0.0f;
  bool done = false;
  while (!done) {
    co_await engine::NextFrame();
    done = AdvanceSwing(progress, openSpeed);
    SetLeaf(*left, fromLeft, toLeft, progress);
    SetLeaf(*right, fromRight, toRight, progress);
  }
}

void DoorController::PlayClip(const engine::AudioClipPtr& clip) {
  if (!audioSource || !clip) return;
  // Cuts off a sound that is still playing, so the opening and closing clips do not overlap.
  audioSource->Stop();
  audioSource->PlayOneShot(clip);
}

}  // namespace game
