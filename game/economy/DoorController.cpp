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
  progress += engine::Time::deltaTime() * openSpeed;
  return progress >= 1.0f;
}

}  // namespace

void DoorController::Start() {
  if (doorType == DoorType::Single) {
    if (!door) {
      engine::Log::Error("DoorController: Single door is not assigned!");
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
  co_await StartSwing(true);
  isOpen = true;
  co_await engine::WaitForSeconds(closeDelay);
  PlayClip(CloseClip);
  co_await StartSwing(false);
  isOpen = false;
  isAnimating = false;
}

engine::SequenceHandle DoorController::StartSwing(bool opening) {
  if (doorType == DoorType::Single) {
    return StartSequence(Rotate(door, door->localRotation(), opening ? targetRotation : initialRotation));
  }
  return StartSequence(
      RotateDoubleDoors(leftDoor, leftDoor->localRotation(), opening ? leftTargetRotation : leftInitialRotation,
                        rightDoor, rightDoor->localRotation(), opening ? rightTargetRotation : rightInitialRotation));
}

engine::Sequence DoorController::Rotate(engine::Transform* leaf, engine::Quaternion fromRot, engine::Quaternion toRot) {
  float progress = 0.0f;
  for (;;) {
    co_await engine::NextFrame();
    if (AdvanceSwing(progress, openSpeed)) break;
    leaf->SetLocalRotation(glm::slerp(fromRot, toRot, progress));
  }
  leaf->SetLocalRotation(toRot);
}

engine::Sequence DoorController::RotateDoubleDoors(engine::Transform* left, engine::Quaternion fromLeft,
                                                   engine::Quaternion toLeft, engine::Transform* right,
                                                   engine::Quaternion fromRight, engine::Quaternion toRight) {
  float progress = 0.0f;
  for (;;) {
    co_await engine::NextFrame();
    if (AdvanceSwing(progress, openSpeed)) break;
    left->SetLocalRotation(glm::slerp(fromLeft, toLeft, progress));
    right->SetLocalRotation(glm::slerp(fromRight, toRight, progress));
  }
  left->SetLocalRotation(toLeft);
  right->SetLocalRotation(toRight);
}

void DoorController::PlayClip(const engine::AudioClipPtr& clip) {
  if (!audioSource || !clip) return;
  audioSource->Stop();
  audioSource->PlayOneShot(clip);
}

}  // namespace game
