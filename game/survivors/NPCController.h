#pragma once
// Walks a survivor with its navigation agent (to a place in the line, to the checkpoint, along a zone's
// waypoints), reports arrival through a completion action, turns it in quarter turns at the checkpoint
// and, while it stands, blends through its idle animations.
//
// The survivor's animation controller provides the walking flag (walkAnimationParameter), a float
// "IdleIndex" that blends the idle poses, the state "IdleBlend" and one clip per idle index named
// "Idle_0", "Idle_1", ...; the clip lengths time the idle cycle.

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class AnimatorOverrideController;
class GameObject;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game {

class NPCController : public engine::Component {
 public:
  // Logical facing in degrees, always one of allowedAngles; 180 faces the inspector (front side),
  // 270 shows the body's left side, 0 the back and 90 the right. It changes when a turn starts.
  // Facings are not engine yaws: SurvivorFacing.h turns one into the other.
  int npcOrientation = 180;
  std::array<int, 4> allowedAngles{180, 270, 0, 90};
  int orientationIndex = 0;

  engine::Animator* animator = nullptr;
  engine::NavMeshAgent* agent = nullptr;

  // Completion actions; each runs once, on arrival of the move that set it, and is cleared. A new
  // move drops the actions of the one it replaces.
  std::function<void(engine::GameObject&)> onReachedCallback;  // a checkpoint move
  std::function<void()> onPathCompleteCallback;                // a waypoint path
  std::function<void()> onMoveToPositionComplete;              // a single-position move

  std::deque<engine::Vector3> pathQueue;  // waypoints still to visit, next first
  bool isMovingToCheckpoint = false;
  bool hasReachedDestination = true;  // no move in progress
  bool isInIdleLoop = false;

  int idleAnimationCount = 3;
  std::string walkAnimationParameter = "IsWalking";
  float currentIdleDuration = 2.0f;  // seconds the current idle animation is held
  float idleTimer = 0.0f;            // seconds in the current idle animation
  // This survivor's own override of the shared controller; it overrides no clip.
  std::shared_ptr<engine::AnimatorOverrideController> runtimeOverride;
  float idleTransitionSpeed = 2.0f;  // idle index units per second
  float currentIdleIndex = 0.0f;     // the blended index last written to "IdleIndex"
  float targetIdleIndex = 0.0f;
  engine::SequenceHandle rotationCoroutine;

  // The pool shows a survivor and sends it off in the same call, before its start: take the parts
  // as soon as it is made.
  void Awake() override;
  void Start() override;
  void Update() override;

  void MoveToPosition(const engine::Vector3& destination, std::function<void()> onComplete);
  void MoveToCheckPoint(const engine::Vector3& destination, std::function<void(engine::GameObject&)> onReached);
  void MoveAlongPath(const std::vector<engine::Transform*>& waypoints, std::function<void()> onComplete);

  void SetIdle();
  void RotateNPC();
  void ResetRotationToDefault(float duration);
  // Turns the survivor to the facing `targetY` (degrees, as npcOrientation counts them).
  engine::Sequence SmoothRotate(float targetY, float duration);
  void RotateToward(const engine::Vector3& target);

  void HandleIdleAnimationLoop();
  // Seconds of the clip "Idle_<index>" of the survivor's controller; 2 when it has none.
  float GetIdleClipLength(int index) const;

  void StopIdleLoop();
  void ResetMovement();
  void StopMovement();

 private:
  void TakeParts();
  void InstallOverride();
  // A move asked while the agent is switched off is ignored; with no agent at all it ends at once.
  bool AgentSwitchedOff() const;
  // A new move tag; the old move's actions, path and checkpoint flag are dropped with it.
  void ReplaceCurrentMove();
  // What every move does once it is allowed: walking, released, heading for `destination`; without
  // an agent the survivor is put at the move's end and the move finishes at once.
  void BeginMove(const engine::Vector3& destination);
  void CheckArrival();
  // The move tagged moveTag_ has ended: idle and its completion action, in the order its kind wants.
  void FinishMove();
  void StartTurn(float targetY, float duration);

  unsigned moveTag_ = 0;  // counts the moves started; an action that starts one changes it
};

}  // namespace game
