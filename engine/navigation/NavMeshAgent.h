#pragma once
// Walks its object over the navigation mesh as one of the scene's crowd: to a destination, round
// obstacles and round other agents. Its transform is moved once a frame, after the components' updates,
// by the frame's game time (so a time scale of 0 holds it).
//
// An agent is in the crowd while it is enabled on an active object; switching either off takes it out
// (and drops its path), switching it on again seats it on the mesh where its transform is. Moving the
// transform of a seated agent from outside re-seats it there, as Warp does.
//
// Arrival, as callers judge it: !pathPending() && remainingDistance() <= stoppingDistance. The agent
// halts there by itself and stays until it gets a new destination.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

struct dtCrowdAgentParams;

namespace engine {

class NavigationSystem;

class NavMeshAgent : public Component {
 public:
  // Tuning, read every frame.
  float speed = 3.5f;             // metres per second along the path
  float angularSpeed = 120.0f;    // degrees per second when turning to face the direction of travel
  float acceleration = 8.0f;      // metres per second², speeding up and turning
  float stoppingDistance = 0.0f;  // metres; the agent halts this far along the path before its destination
  float radius = 0.5f;            // metres; other agents keep out of this circle
  float height = 2.0f;            // metres; agents further apart than this in height ignore each other
  bool updateRotation = true;     // false leaves the facing to the owner
  bool isStopped = false;         // true holds the agent where it stands; its path is kept

  // Asks for a path to the nearest mesh point to `target`. False, with a warning, when the agent is
  // not on the mesh or no mesh lies near the target.
  bool SetDestination(const Vector3& target);
  // Drops the path; the agent halts.
  void ResetPath();
  // Moves the agent to the nearest mesh point to `position` without walking and drops its path; its
  // transform follows at once. An agent out of the crowd is only moved, and is seated there when it is
  // switched on. False, and nothing moves, when no mesh lies near `position`.
  bool Warp(const Vector3& position);

  bool isOnNavMesh() const;
  // The path to the latest destination is still being planned.
  bool pathPending() const;
  bool hasPath() const;
  // Metres along the path to its end; 0 with no path, the straight line while the path is pending.
  float remainingDistance() const;
  // The latest destination asked for.
  const Vector3& destination() const { return destination_; }
  // Metres per second; zero out of the crowd.
  Vector3 velocity() const;
  // The agent's slot in the Detour crowd (NavigationSystem::crowd()), or -1 out of it.
  int crowdSlot() const { return slot_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;

  NavigationSystem& System();
  // Joins the crowd at the nearest mesh point to `position` and puts the transform there.
  bool Seat(const Vector3& position);
  void Unseat();
  // The crowd is gone (its mesh is being replaced): forget the slot and the path.
  void ForgetSeat();
  // A transform moved by someone else since this agent last placed it re-seats the agent there.
  void FollowOutsideMove();
  void FillParameters(dtCrowdAgentParams& params) const;
  void ApplyParameters();
  void JudgeArrival();
  void FaceTravel(const Vector3& velocity, float deltaTime);
  // Called by the system around each crowd update.
  void BeforeCrowdUpdate();
  void AfterCrowdUpdate(float deltaTime);

  NavigationSystem* system_ = nullptr;
  bool registered_ = false;  // enabled on an active object: a member of the system's agents
  int slot_ = -1;
  bool hasDestination_ = false;
  bool arrived_ = false;
  Vector3 destination_{0.0f};
  // Where this agent last put its transform, to tell its own moves from anyone else's.
  Vector3 placedPosition_{0.0f};
  uint64_t placedVersion_ = 0;
};

}  // namespace engine
