/*
 * Owns the navigation mesh and the crowd on it, and decides when they are replaced. Surfaces and
 * obstacles raise a flag; the next scene load or frame start gathers the active ones, drops the
 * old mesh and crowd, builds new ones and seats the registered agents again. While there is a
 * crowd, each frame lets the agents prepare, advances the crowd, then lets the agents take up the
 * result.
 */
#include "engine/navigation/NavigationSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshInput.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"

namespace engine {

NavigationSystem::NavigationSystem() : NavigationSystem(NavigationSettings{}) {}

NavigationSystem::NavigationSystem(NavigationSettings navigationSettings)
    : settings(std::move(navigationSettings)),
      world_(&Engine::Current().world()),
      scenes_(&Engine::Current().scenes()) {
  sceneListener_ = scenes_->AddSceneLoadedListener([this](const std::string&) { RebuildForChangedScene(); });
  agents_.reserve(static_cast<size_t>(settings.maxAgents));
}

// The listener captures this, so it must not outlive the system.
NavigationSystem::~NavigationSystem() { scenes_->RemoveSceneLoadedListener(sceneListener_); }

bool NavigationSystem::Build() { return BuildFrom(GatherInput()); }

bool NavigationSystem::BuildFrom(const NavMeshInput& input) {
  // Cleared before the outcome is known, so a scene whose mesh cannot be built warns once and not
  // every frame.
  walkableSetChanged_ = false;
  // Agents keep their destinations across a rebuild; the old crowd goes with the old mesh.
  std::vector<std::pair<NavMeshAgent*, Vector3>> destinations;
  // Has to come before DropMesh, which makes the agents forget their paths.
  for (NavMeshAgent* agent : agents_) {
    if (agent->hasPath()) destinations.emplace_back(agent, agent->destination());
  }
  DropMesh();
  mesh_ = BuildNavMesh(input, settings.build);
  if (!mesh_) return false;
  crowd_ = Crowd::Create(*mesh_, settings.maxAgents, settings.maxAgentRadius);
  if (!crowd_) {
    // A mesh without a crowd is not kept, so hasNavMesh reports false after this failure too.
    mesh_.reset();
    return false;
  }
  for (NavMeshAgent* agent : agents_) agent->Seat(agent->transform().position());
  for (const auto& [agent, destination] : destinations) {
    // Agents that found no mesh under them are passed over, as SetDestination would only refuse
    // with a warning.
    if (agent->isOnNavMesh()) agent->SetDestination(destination);
  }
  return true;
}

void NavigationSystem::RebuildForChangedScene() {
  // Scene loads and frame starts both come here; whichever is first clears the flag, and the other
  // does nothing.
  if (!walkableSetChanged_) return;
  NavMeshInput input = GatherInput();
  if (input.triangleCount() == 0 && agents_.empty()) {
    walkableSetChanged_ = false;
    DropMesh();
    return;
  }
  BuildFrom(input);
}

NavMeshInput NavigationSystem::GatherInput() const {
  NavMeshInput input;
  std::vector<NavMeshSurface*> surfaces;
  world_->FindObjectsOfType(surfaces);
  for (const NavMeshSurface* surface : surfaces) {
    if (surface->isActiveAndEnabled()) surface->AppendTo(input);
  }
  std::vector<NavMeshObstacle*> obstacles;
  world_->FindObjectsOfType(obstacles);
  for (const NavMeshObstacle* obstacle : obstacles) {
    if (obstacle->isActiveAndEnabled()) obstacle->AppendTo(input);
  }
  return input;
}

void NavigationSystem::DropMesh() {
  // Slots belong to the crowd about to go, so agents forget them first. The crowd then goes before
  // the mesh it uses.
  for (NavMeshAgent* agent : agents_) agent->ForgetSeat();
  crowd_.reset();
  mesh_.reset();
}

void NavigationSystem::Register(NavMeshAgent& agent) {
  agents_.push_back(&agent);
  agent.registered_ = true;
  // A pending rebuild seats it; the old mesh may belong to the scene that is going.
  if (!walkableSetChanged_) agent.Seat(agent.transform().position());
}

void NavigationSystem::Unregister(NavMeshAgent& agent) {
  // Leaves the crowd while the agent is still registered, before its pointer is erased from the
  // list.
  agent.Unseat();
  agent.registered_ = false;
  std::erase(agents_, &agent);
}

void NavigationSystem::OnFrameBegin() { RebuildForChangedScene(); }

void NavigationSystem::OnAfterUpdate(float deltaTime) {
  if (!crowd_) return;
  for (NavMeshAgent* agent : agents_) agent->BeforeCrowdUpdate();
  // A time step of 0 leaves the crowd as it is, but the agents' own steps before and after still
  // run.
  if (deltaTime > 0.0f) crowd_->Update(deltaTime);
  for (NavMeshAgent* agent : agents_) agent->AfterCrowdUpdate(deltaTime);
}

}  // namespace engine
