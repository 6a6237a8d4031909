#pragma once
// A small walkable world for the navigation tests: a floor, obstacles and agents on the real Detour crowd.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "tests/support/Harness.h"

namespace testing_support {

class NavigationWorld {
 public:
  static constexpr float kFrame = Harness::kFrameTime;

  NavigationWorld() : navigation(harness.engine().GetOrAddSystem<engine::NavigationSystem>()) {}

  // A floor slab whose top is at `center`, `width` (x) by `depth` (z) metres.
  engine::GameObject& AddFloor(const engine::Vector3& center, float width, float depth) {
    engine::GameObject& floor = harness.world().CreateObject("Floor");
    floor.transform().SetPosition(center - engine::Vector3{0.0f, 0.1f, 0.0f});
    auto& surface = floor.AddComponent<engine::NavMeshSurface>();
    surface.size = {width, 0.2f, depth};
    return floor;
  }

  engine::GameObject& AddWall(const engine::Vector3& center, const engine::Vector3& size) {
    engine::GameObject& wall = harness.world().CreateObject("Wall");
    wall.transform().SetPosition(center);
    wall.AddComponent<engine::NavMeshObstacle>().size = size;
    return wall;
  }

  engine::NavMeshAgent& AddAgent(const std::string& name, const engine::Vector3& position) {
    engine::GameObject& object = harness.world().CreateObject(name);
    object.transform().SetPosition(position);
    return object.AddComponent<engine::NavMeshAgent>();
  }

  // A 20 by 20 metre floor round the origin, with the mesh built on it.
  void BuildYard() {
    AddFloor({0.0f, 0.0f, 0.0f}, 20.0f, 20.0f);
    EXPECT_TRUE(navigation.Build());
  }

  // An agent at `from` sent to `to`.
  engine::NavMeshAgent& AddWalker(const std::string& name, const engine::Vector3& from, const engine::Vector3& to) {
    engine::NavMeshAgent& agent = AddAgent(name, from);
    EXPECT_TRUE(agent.SetDestination(to));
    return agent;
  }

  static bool Arrived(const engine::NavMeshAgent& agent) {
    return !agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance;
  }

  // How many meshes have been built, by the log.
  static int MeshesBuilt() {
    int built = 0;
    for (const engine::LogLine& line : engine::LogCapture::Lines()) {
      built += line.text.starts_with("Navigation mesh built:") ? 1 : 0;
    }
    return built;
  }

  // Frames stepped until the agent has arrived, or -1 when it has not after `maxFrames`.
  int StepUntilArrived(const engine::NavMeshAgent& agent, int maxFrames = 1200) {
    for (int frame = 1; frame <= maxFrames; ++frame) {
      harness.Step();
      if (Arrived(agent)) return frame;
    }
    return -1;
  }

  Harness harness;
  engine::NavigationSystem& navigation;
};

}  // namespace testing_support
