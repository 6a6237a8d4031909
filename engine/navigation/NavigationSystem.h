#pragma once
// The scene's navigation: builds the mesh from the walkable surfaces and obstacles (when a scene loads,
// at the start of the first frame after the walkable set changed, or when asked), keeps the crowd of
// agents on it and moves them once a frame after the components' updates.

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/navigation/Crowd.h"
#include "engine/navigation/DetourHandles.h"
#include "engine/navigation/NavMeshBuilder.h"

class dtQueryFilter;

namespace engine {

class NavMeshAgent;
class SceneManager;
class World;
struct NavMeshInput;

struct NavigationSettings {
  NavMeshBuildSettings build;
  int maxAgents = 128;          // crowd slots; an agent switched on when all are taken is not placed
  float maxAgentRadius = 1.0f;  // metres; the largest agent radius the crowd plans for
  // How far (metres, per axis) an agent's position may lie from the mesh for it to be placed or warped,
  // and a destination for a path to be asked.
  Vector3 placementHalfExtents{1.0f, 2.0f, 1.0f};
  Vector3 destinationHalfExtents{3.0f, 4.0f, 3.0f};
};

class NavigationSystem : public EngineSystem {
 public:
  // On the current engine: listens for its scene loads.
  NavigationSystem();
  explicit NavigationSystem(NavigationSettings navigationSettings);
  ~NavigationSystem() override;
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;

  // Read by the next build.
  NavigationSettings settings;

  // Builds now from the walkable surfaces and obstacles of active objects, and seats every agent
  // where its transform is, keeping its destination. False, with a warning, when no mesh came out;
  // agents then report that they are not on the mesh.
  bool Build();
  bool hasNavMesh() const { return mesh_ != nullptr; }
  // A surface or obstacle was switched on or off.
  void MarkWalkableSetChanged() { walkableSetChanged_ = true; }

  // Direct Detour access for benchmarks and tools that run the same work by hand; null without a mesh.
  dtNavMesh* navMesh() { return mesh_.get(); }
  dtCrowd* crowd() { return crowd_ ? &crowd_->detourCrowd() : nullptr; }
  dtNavMeshQuery* navMeshQuery() { return crowd_ ? &crowd_->query() : nullptr; }
  const dtQueryFilter* queryFilter() { return crowd_ ? &crowd_->filter() : nullptr; }

  void OnFrameBegin() override;
  void OnAfterUpdate(float deltaTime) override;

 private:
  friend class NavMeshAgent;

  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  Crowd* agentCrowd() { return crowd_.get(); }
  // After a scene load or a change of the walkable set. A scene with neither walkable surfaces nor
  // agents needs no mesh, and gets none without a warning.
  void RebuildForChangedScene();
  NavMeshInput GatherInput() const;
  bool BuildFrom(const NavMeshInput& input);
  void DropMesh();

  World* world_;
  SceneManager* scenes_;
  int sceneListener_ = 0;
  DetourNavMeshPtr mesh_;
  std::unique_ptr<Crowd> crowd_;       // declared after the mesh it uses, so it goes first
  std::vector<NavMeshAgent*> agents_;  // enabled agents on active objects, seated or not
  bool walkableSetChanged_ = false;
};

}  // namespace engine
