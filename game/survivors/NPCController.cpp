#include "game/survivors/NPCController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/survivors/SurvivorFacing.h"

namespace game {

namespace {

constexpr float kQuarterTurnSeconds = 0.5f;
constexpr float kDefaultIdleClipSeconds = 2.0f;
constexpr float kTowardTurnRate = 10.0f;    // fraction of the way per second of a waypoint's turn step
constexpr float kZeroDirection = 0.00001f;  // metres; a shorter direction gives no turn

float MoveTowards(float current, float target, float maxStep) {
  if (std::abs(target - current) <= maxStep) return target;
  return current + (target > current ? maxStep : -maxStep);
}

}  // namespace

void NPCController::Awake() {
  TakeParts();
  InstallOverride();
}

void NPCController::Start() {
  if (!animator || !agent) TakeParts();
  if (!runtimeOverride) InstallOverride();
}

void NPCController::TakeParts() {
  animator = gameObject().GetComponent<engine::Animator>();
  agent = gameObject().GetComponent<engine::NavMeshAgent>();
}

void NPCController::InstallOverride() {
  if (!animator || !animator->runtimeAnimatorController()) return;
  runtimeOverride = std::make_shared<engine::AnimatorOverrideController>(animator->runtimeAnimatorController());
  animator->SetRuntimeAnimatorController(runtimeOverride);
}

void NPCController::Update() {
  HandleIdleAnimationLoop();
  CheckArrival();
}

bool NPCController::AgentSwitchedOff() const { return agent && !agent->isActiveAndEnabled(); }

void NPCController::ReplaceCurrentMove() {
  // The move under way will never end now, so nothing it was to run is kept for the next one.
  ++moveTag_;
  onReachedCallback = nullptr;
  onPathCompleteCallback = nullptr;
  onMoveToPositionComplete = nullptr;
  pathQueue.clear();
  isMovingToCheckpoint = false;
}

void NPCController::BeginMove(const engine::Vector3& destination) {
  hasReachedDestination = false;
  isInIdleLoop = false;
  idleTimer = 0.0f;
  if (!agent) {
    // Nothing to walk with: the move ends where it would have, so whoever waits for it goes on.
    engine::Log::Warning("{} has no NavMeshAgent; it is put at its destination instead of walking there.",
                         gameObject().name());
    transform().SetPosition(pathQueue.empty() ? destination : pathQueue.back());
    pathQueue.clear();
    FinishMove();
    return;
  }
  if (animator) animator->SetBool(walkAnimationParameter, true);
  agent->isStopped = false;
  agent->SetDestination(destination);
}

void NPCController::MoveToPosition(const engine::Vector3& destination, std::function<void()> onComplete) {
  if (AgentSwitchedOff()) return;
  ReplaceCurrentMove();
  onMoveToPositionComplete = std::move(onComplete);
  BeginMove(destination);
}

void NPCController::MoveToCheckPoint(const engine::Vector3& destination,
                                     std::function<void(engine::GameObject&)> onReached) {
  if (AgentSwitchedOff()) return;
  ReplaceCurrentMove();
  onReachedCallback = std::move(onReached);
  isMovingToCheckpoint = true;
  BeginMove(destination);
}

void NPCController::MoveAlongPath(const std::vector<engine::Transform*>& waypoints, std::function<void()> onComplete) {
  const bool anyPlace = std::any_of(waypoints.begin(), waypoints.end(),
                                    [](const engine::Transform* waypoint) { return waypoint != nullptr; });
  if (AgentSwitchedOff() || !anyPlace) return;
  // An escort may start before the walk to the checkpoint has ended: its path is no checkpoint move.
  ReplaceCurrentMove();
  for (const engine::Transform* waypoint : waypoints) {
    if (waypoint) pathQueue.push_back(waypoint->position());
  }
  onPathCompleteCallback = std::move(onComplete);
  const engine::Vector3 first = pathQueue.front();
  pathQueue.pop_front();
  BeginMove(first);
}

void NPCController::CheckArrival() {
  if (!agent || !agent->isActiveAndEnabled() || hasReachedDestination || agent->pathPending()) return;
  if (agent->remainingDistance() > agent->stoppingDistance) return;
  if (!isMovingToCheckpoint && !pathQueue.empty()) {
    const engine::Vector3 next = pathQueue.front();
    pathQueue.pop_front();
    agent->SetDestination(next);
    RotateToward(next);
    return;
  }
  FinishMove();
}

void NPCController::FinishMove() {
  hasReachedDestination = true;
  const unsigned finishing = moveTag_;
  if (isMovingToCheckpoint) {
    // Idle first, so the arrival action sees a survivor standing at the checkpoint.
    isMovingToCheckpoint = false;
    SetIdle();
    if (auto onReached = std::exchange(onReachedCallback, nullptr)) onReached(gameObject());
    return;
  }
  // Each action is cleared before it runs, and one that starts a new move hands the survivor to
  // that move: nothing of this one may end it.
  if (auto onComplete = std::exchange(onPathCompleteCallback, nullptr)) onComplete();
  if (moveTag_ != finishing) return;
  if (auto onComplete = std::exchange(onMoveToPositionComplete, nullptr)) onComplete();
  if (moveTag_ != finishing) return;
  SetIdle();
}

void NPCController::SetIdle() {
  if (agent && agent->isOnNavMesh() && agent->isActiveAndEnabled()) agent->isStopped = true;
  if (idleAnimationCount <= 0) {
    engine::Log::Warning("{} has no idle animations defined.", gameObject().name());
    return;
  }
  isInIdleLoop = true;
  idleTimer = 0.0f;
  if (animator) {
    animator->SetBool(walkAnimationParameter, false);
    animator->Play("IdleBlend");
  }
  // The blend itself goes on from currentIdleIndex towards targetIdleIndex from the next frame.
  const int index = engine::Random::Range(0, idleAnimationCount);
  if (animator) animator->SetFloat("IdleIndex", static_cast<float>(index));
  currentIdleDuration = GetIdleClipLength(index);
}

void NPCController::HandleIdleAnimationLoop() {
  if (!isInIdleLoop || idleAnimationCount <= 0) return;
  const float deltaTime = engine::Time::deltaTime();
  idleTimer += deltaTime;
  if (idleTimer >= currentIdleDuration) {
    idleTimer = 0.0f;
    const int index = engine::Random::Range(0, idleAnimationCount);  // the same index again is allowed
    targetIdleIndex = static_cast<float>(index);
    currentIdleDuration = GetIdleClipLength(index);
  }
  currentIdleIndex = MoveTowards(currentIdleIndex, targetIdleIndex, deltaTime * idleTransitionSpeed);
  if (animator) animator->SetFloat("IdleIndex", currentIdleIndex);
}

float NPCController::GetIdleClipLength(int index) const {
  if (!animator || !animator->runtimeAnimatorController()) return kDefaultIdleClipSeconds;
  // Built in place: the idle cycle asks for this every few seconds of a steady frame.
  char name[24] = "Idle_";
  const auto written = std::to_chars(name + 5, name + sizeof(name), index);
  const std::string_view clipName(name, static_cast<size_t>(written.ptr - name));
  for (const engine::ClipPtr& clip : animator->runtimeAnimatorController()->animationClips()) {
    if (clip && clip->name() == clipName) return clip->length();
  }
  return kDefaultIdleClipSeconds;
}

void NPCController::RotateToward(const engine::Vector3& target) {
  const engine::Vector3 offset = target - transform().position();
  if (glm::length(offset) < kZeroDirection) return;
  const engine::Quaternion look = engine::LookRotation(glm::normalize(offset));
  const float fraction = std::clamp(engine::Time::deltaTime() * kTowardTurnRate, 0.0f, 1.0f);
  transform().SetRotation(glm::slerp(transform().rotation(), look, fraction));
}

void NPCController::RotateNPC() {
  const int count = static_cast<int>(allowedAngles.size());
  orientationIndex = ((orientationIndex + 1) % count + count) % count;
  npcOrientation = allowedAngles[static_cast<size_t>(orientationIndex)];
  StartTurn(static_cast<float>(npcOrientation), kQuarterTurnSeconds);
}

void NPCController::ResetRotationToDefault(float duration) {
  npcOrientation = 180;
  orientationIndex = 0;
  StartTurn(180.0f, duration);
  engine::Log::Info("{} resetting rotation to 180°", gameObject().name());
}

void NPCController::StartTurn(float targetY, float duration) {
  // One turn at a time: the new one starts from wherever the old one got to.
  StopSequence(rotationCoroutine);
  rotationCoroutine = StartSequence(SmoothRotate(targetY, duration));
}

engine::Sequence NPCController::SmoothRotate(float targetY, float duration) {
  const engine::Quaternion start = transform().rotation();
  const engine::Quaternion end = RotationForFacing(targetY);
  float elapsed = 0.0f;
  while (elapsed < duration) {
    transform().SetRotation(glm::slerp(start, end, elapsed / duration));
    elapsed += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  transform().SetRotation(end);
}

void NPCController::StopIdleLoop() {
  isInIdleLoop = false;
  idleTimer = 0.0f;
}

void NPCController::ResetMovement() {
  hasReachedDestination = false;
  isInIdleLoop = false;
  idleTimer = 0.0f;
}

void NPCController::StopMovement() {
  if (agent) agent->isStopped = true;
  SetIdle();
}

}  // namespace game
