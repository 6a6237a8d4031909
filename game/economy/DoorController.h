#pragma once
// A door on a zone path: when a survivor (tagged "NPC") walks into its trigger volume it swings open,
// stays open for closeDelay seconds and swings shut, whoever still stands in the doorway. A door that
// is moving or open ignores its trigger. A single door has one leaf; a double door two, which move
// together.

#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace game {

class DoorController : public engine::Component {
 public:
  enum class DoorType { Single = 0, Double = 1 };

  DoorType doorType = DoorType::Single;
  engine::Transform* door = nullptr;
  engine::Transform* leftDoor = nullptr;
  engine::Transform* rightDoor = nullptr;

  // Degrees of yaw added to each leaf's closed rotation to open it.
  float openAngle = 90.0f;
  float leftDoorOpenAngle = -90.0f;
  float rightDoorOpenAngle = 90.0f;
  float openSpeed = 2.0f;   // a swing lasts 1 / openSpeed seconds
  float closeDelay = 3.0f;  // seconds the door stays open

  engine::AudioSource* audioSource = nullptr;  // each sound may be missing
  engine::AudioClipPtr OpenClip;
  engine::AudioClipPtr CloseClip;

  // Closed and open rotations of the leaves, relative to the door, recorded when the door starts.
  engine::Quaternion initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Quaternion targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Quaternion leftInitialRotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Quaternion rightInitialRotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Quaternion leftTargetRotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Quaternion rightTargetRotation{1.0f, 0.0f, 0.0f, 0.0f};

  bool isOpen = false;
  bool isAnimating = false;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  engine::Sequence OpenAndCloseDoor();
  // A swing on its own: each frame adds frame time x openSpeed to the progress and sets the slerp;
  // the frame on which progress reaches 1 sets the end rotation exactly.
  engine::Sequence Rotate(engine::Transform* leaf, engine::Quaternion fromRot, engine::Quaternion toRot);
  engine::Sequence RotateDoubleDoors(engine::Transform* left, engine::Quaternion fromLeft, engine::Quaternion toLeft,
                                     engine::Transform* right, engine::Quaternion fromRight,
                                     engine::Quaternion toRight);

 private:
  // A swing starts from wherever the leaves stand.
  void RememberSwingStart();
  // One frame of the swing from where the leaves stood when it began to the open or the closed
  // rotations; true on the frame it ends, with the leaves exactly there.
  bool SwingLeaves(bool opening, float& progress);
  static void SetLeaf(engine::Transform& leaf, const engine::Quaternion& from, const engine::Quaternion& to,
                      float progress);
  void PlayClip(const engine::AudioClipPtr& clip);

  bool leavesRecorded_ = false;
  std::array<engine::Quaternion, 2> swingFrom_{};
  engine::SequenceHandle doorSequence_;
};

}  // namespace game
