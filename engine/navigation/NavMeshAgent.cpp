#include "engine/navigation/NavMeshAgent.h"

#include <recastnavigation/DetourCrowd.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {
namespace {

// Closer than this to the end of its path, an agent is put on the end: the crowd slows agents down
// as they near the end, so they would otherwise creep towards it for ever.
constexpr float kArrivalSnapDistance = 0.05f;
// A transform further than this from where the agent put it was moved by someone else.
constexpr float kOutsideMoveTolerance = 0.001f;
// Slower than this (metres per second), an agent keeps its facing.
constexpr float kMinimumTurningSpeed = 0.1f;
constexpr float kMinimumRadius = 0.05f;

float YawOf(const Vector3& direction) { return glm::degrees(std::atan2(-direction.x, -direction.z)); }

}  // namespace

NavigationSystem& NavMeshAgent::System() {
  if (system_ == nullptr) system_ = &Engine::Current().GetOrAddSystem<NavigationSystem>();
  return *system_;
}

void NavMeshAgent::OnEnable() { System().Register(*this); }

void NavMeshAgent::OnDisable() { System().Unregister(*this); }

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (registered_) FollowOutsideMove();
  if (!isOnNavMesh()) {
    Log::Warning("Navigation agent '{}' cannot take a destination: it is not on the navigation mesh",
                 gameObject().name());
    return false;
  }
  Crowd& crowd = *system_->agentCrowd();
  Vector3 point;
  uint64_t polygon = 0;
  if (!crowd.FindNearest(target, system_->settings.destinationHalfExtents, point, polygon)) {
    Log::Warning("Navigation agent '{}' cannot walk to ({:.2f}, {:.2f}, {:.2f}): no navigation mesh near it",
                 gameObject().name(), target.x, target.y, target.z);
    return false;
  }
  crowd.RequestMove(slot_, polygon, point);
  destination_ = target;
  hasDestination_ = true;
  arrived_ = false;
  return true;
}

void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  arrived_ = false;
  if (slot_ < 0) return;
  // Without a target the crowd keeps the last steering of the agent, so halt it too.
  system_->agentCrowd()->ResetMove(slot_);
  system_->agentCrowd()->Halt(slot_);
}

bool NavMeshAgent::Warp(const Vector3& position) {
  Crowd* crowd = System().agentCrowd();
  Vector3 point;
  uint64_t polygon = 0;
  if (crowd == nullptr || !crowd->FindNearest(position, system_->settings.placementHalfExtents, point, polygon)) {
    Log::Warning("Navigation agent '{}' cannot be warped to ({:.2f}, {:.2f}, {:.2f}): no navigation mesh near it",
                 gameObject().name(), position.x, position.y, position.z);
    return false;
  }
  if (!registered_) {
    // Seated there when it is switched on.
    transform().SetPosition(point);
    return true;
  }
  Unseat();
  return Seat(point);
}

bool NavMeshAgent::isOnNavMesh() const { return slot_ >= 0 && system_->agentCrowd()->onMesh(slot_); }

bool NavMeshAgent::pathPending() const {
  return hasDestination_ && slot_ >= 0 && system_->agentCrowd()->pathPending(slot_);
}

bool NavMeshAgent::hasPath() const { return hasDestination_ && slot_ >= 0; }

float NavMeshAgent::remainingDistance() const {
  if (!hasPath()) return 0.0f;
  Crowd& crowd = *system_->agentCrowd();
  if (!crowd.pathReady(slot_)) return glm::distance(crowd.position(slot_), destination_);
  return crowd.RemainingDistance(slot_);
}

Vector3 NavMeshAgent::velocity() const { return slot_ >= 0 ? system_->agentCrowd()->velocity(slot_) : Vector3{0.0f}; }

bool NavMeshAgent::Seat(const Vector3& position) {
  Crowd* crowd = System().agentCrowd();
  Transform& own = transform();
  placedVersion_ = own.version();
  if (crowd == nullptr) return false;  // no mesh: the agent is simply not on it
  Vector3 point;
  uint64_t polygon = 0;
  if (!crowd->FindNearest(position, system_->settings.placementHalfExtents, point, polygon)) {
    Log::Warning("Navigation agent '{}' is too far from the navigation mesh to be placed at ({:.2f}, {:.2f}, {:.2f})",
                 gameObject().name(), position.x, position.y, position.z);
    return false;
  }
  arrived_ = false;
  hasDestination_ = false;
  dtCrowdAgentParams params{};
  FillParameters(params);
  slot_ = crowd->AddAgent(point, params);
  if (slot_ < 0) {
    Log::Warning("Navigation agent '{}' cannot join the crowd: all {} places are taken", gameObject().name(),
                 system_->settings.maxAgents);
    return false;
  }
  own.SetPosition(point);
  placedPosition_ = own.position();
  placedVersion_ = own.version();
  return true;
}

void NavMeshAgent::Unseat() {
  if (slot_ >= 0) system_->agentCrowd()->RemoveAgent(slot_);
  ForgetSeat();
}

void NavMeshAgent::ForgetSeat() {
  slot_ = -1;
  hasDestination_ = false;
  arrived_ = false;
}

void NavMeshAgent::FollowOutsideMove() {
  const Transform& own = transform();
  if (own.version() == placedVersion_) return;
  const Vector3 now = own.position();
  if (slot_ >= 0 && glm::distance(now, placedPosition_) <= kOutsideMoveTolerance) {
    placedVersion_ = own.version();  // turned, or put back where it was
    return;
  }
  Unseat();
  Seat(now);
}

void NavMeshAgent::FillParameters(dtCrowdAgentParams& params) const {
  params.radius = std::max(radius, kMinimumRadius);
  params.height = std::max(height, kMinimumRadius);
  params.maxAcceleration = std::max(acceleration, 0.0f);
  params.maxSpeed = (isStopped || arrived_) ? 0.0f : std::max(speed, 0.0f);
  params.collisionQueryRange = params.radius * 12.0f;
  params.pathOptimizationRange = params.radius * 30.0f;
  // No separation push: near the end of a path, where the crowd slows an agent down, the push from
  // agents standing round about outweighs the pull of the goal and holds the agent short of it.
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  // Dodging is a search among velocities up to the top speed: for an agent held at 0 it can only
  // answer 0, so a halted agent skips the search (it still stands in the way of the others).
  if (params.maxSpeed > 0.0f) params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  params.obstacleAvoidanceType = 0;
  params.queryFilterType = 0;
}

void NavMeshAgent::ApplyParameters() {
  dtCrowdAgentParams wanted{};
  FillParameters(wanted);
  Crowd& crowd = *system_->agentCrowd();
  const dtCrowdAgentParams& current = crowd.parameters(slot_);
  if (current.maxSpeed == wanted.maxSpeed && current.maxAcceleration == wanted.maxAcceleration &&
      current.radius == wanted.radius && current.height == wanted.height && current.updateFlags == wanted.updateFlags) {
    return;
  }
  crowd.SetParameters(slot_, wanted);
}

void NavMeshAgent::JudgeArrival() {
  if (!hasDestination_ || arrived_) return;
  Crowd& crowd = *system_->agentCrowd();
  if (crowd.pathFailed(slot_)) {
    Log::Warning("Navigation agent '{}' found no path to its destination", gameObject().name());
    ResetPath();
    return;
  }
  if (!crowd.pathReady(slot_)) return;
  const float remaining = crowd.RemainingDistance(slot_);
  if (remaining > std::max(stoppingDistance, kArrivalSnapDistance)) return;
  if (remaining <= kArrivalSnapDistance) crowd.SnapToPathEnd(slot_);
  arrived_ = true;
  ApplyParameters();  // top speed 0: halts here
}

void NavMeshAgent::FaceTravel(const Vector3& travel, float deltaTime) {
  if (glm::length(Vector2{travel.x, travel.z}) < kMinimumTurningSpeed) return;
  Transform& own = transform();
  const float currentYaw = YawOf(own.forward());
  const float turn = std::remainder(YawOf(travel) - currentYaw, 360.0f);
  const float maxTurn = angularSpeed * deltaTime;
  own.SetRotation(QuaternionFromEuler({0.0f, currentYaw + std::clamp(turn, -maxTurn, maxTurn), 0.0f}));
}

void NavMeshAgent::BeforeCrowdUpdate() {
  FollowOutsideMove();
  if (slot_ >= 0) ApplyParameters();
}

void NavMeshAgent::AfterCrowdUpdate(float deltaTime) {
  if (slot_ < 0) return;
  JudgeArrival();
  Crowd& crowd = *system_->agentCrowd();
  Transform& own = transform();
  const Vector3 position = crowd.position(slot_);
  if (glm::distance(position, placedPosition_) > 0.0f) own.SetPosition(position);
  if (updateRotation && deltaTime > 0.0f) FaceTravel(crowd.velocity(slot_), deltaTime);
  placedPosition_ = own.position();
  placedVersion_ = own.version();
}

}  // namespace engine
