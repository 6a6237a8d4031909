#pragma once
// The agents of one navigation mesh on a Detour crowd, and the mesh queries they need. Agents are named
// by their slot in the crowd; every call expects a slot that AddAgent returned and that is still in use.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/navigation/DetourHandles.h"

class dtQueryFilter;
struct dtCrowdAgentParams;

namespace engine {

class Crowd {
 public:
  // Null when Detour cannot set the crowd up on `mesh` (logged). The mesh must outlive the crowd.
  static std::unique_ptr<Crowd> Create(dtNavMesh& mesh, int maxAgents, float maxAgentRadius);

  // The nearest point of the mesh within `halfExtents` (metres, per axis) of `position`.
  bool FindNearest(const Vector3& position, const Vector3& halfExtents, Vector3& nearest, uint64_t& polygon) const;

  // The new agent's slot, or -1 when every slot is taken.
  int AddAgent(const Vector3& position, const dtCrowdAgentParams& params);
  void RemoveAgent(int slot);
  const dtCrowdAgentParams& parameters(int slot);
  // A change to the top speed takes effect from the next update; setting it to 0 also halts at once.
  void SetParameters(int slot, const dtCrowdAgentParams& params);

  // Asks for a path to `target` on `polygon`; planned during the following updates.
  void RequestMove(int slot, uint64_t polygon, const Vector3& target);
  void ResetMove(int slot);

  bool pathPending(int slot);
  bool pathReady(int slot);
  bool pathFailed(int slot);
  // Metres along the current path to its end (the destination, or the nearest reachable point).
  float RemainingDistance(int slot);
  // Puts the agent on the end of its path.
  void SnapToPathEnd(int slot);
  void Halt(int slot);

  Vector3 position(int slot);
  Vector3 velocity(int slot);
  bool onMesh(int slot);

  void Update(float deltaTime);

  // Direct Detour access, for benchmarks and tools that drive the same crowd by hand.
  dtCrowd& detourCrowd() { return *crowd_; }
  dtNavMeshQuery& query() { return *query_; }
  const dtQueryFilter& filter();

 private:
  Crowd() = default;

  DetourCrowdPtr crowd_;
  DetourQueryPtr query_;             // the crowd's own query is private to it and const
  std::vector<float> straightPath_;  // scratch for RemainingDistance, sized once
};

}  // namespace engine
