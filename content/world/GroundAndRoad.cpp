// The ground (walkable for the navigation mesh), the concrete plaza round the booth and the road that
// comes in from the infected area.

#include <string>

#include "content/world/GameLayers.h"
#include "content/world/WorldParts.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

constexpr float kGroundCenterZ = -16.0f;
constexpr float kDrawnGroundSize = 200.0f;
// What survivors and zombies may walk on: x from -30 to 30, z from -55 to 23.
constexpr engine::Vector3 kWalkableSize{60.0f, 0.2f, 78.0f};

constexpr float kRoadHalfWidth = 3.5f;
constexpr float kRoadFar = -62.0f;   // where the road leaves the drawn area
constexpr float kRoadNear = -11.0f;  // where it meets the plaza

}  // namespace

void BuildGroundAndRoad(const Site& site, engine::Transform& root, CheckpointWorld& out) {
  engine::GameObject& ground = AddGroup(site, &root, "Ground", {0.0f, 0.0f, kGroundCenterZ});
  ground.SetLayer(GameLayers::kEnvironment);
  ground.AddComponent<engine::MeshFilter>(engine::MeshBuilders::Plane(kDrawnGroundSize, kDrawnGroundSize));
  ground.AddComponent<engine::MeshRenderer>(site.paints.dirt);
  auto& groundCollider = ground.AddComponent<engine::BoxCollider>();
  groundCollider.SetSize({kDrawnGroundSize, 0.2f, kDrawnGroundSize});
  groundCollider.SetCenter({0.0f, -0.1f, 0.0f});
  auto& walkable = ground.AddComponent<engine::NavMeshSurface>();
  walkable.center = {0.0f, -kWalkableSize.y * 0.5f, 0.0f};
  walkable.size = kWalkableSize;
  out.ground = &ground;
  out.walkableGround = &walkable;

  // Drawn a hair above the ground so the surfaces do not fight.
  AddBlock(site, root, "Plaza", {0.0f, 0.005f, -4.0f}, {16.0f, 0.01f, 14.0f}, site.paints.concrete, Solidity::None);

  const float roadLength = kRoadNear - kRoadFar;
  const float roadCenterZ = (kRoadNear + kRoadFar) * 0.5f;
  engine::GameObject& road = AddBlock(site, root, "Road", {0.0f, 0.006f, roadCenterZ},
                                      {kRoadHalfWidth * 2.0f, 0.012f, roadLength}, site.paints.asphalt, Solidity::None);
  out.road = &road;
  int dash = 0;
  for (float z = kRoadNear - 3.0f; z > kRoadFar + 2.0f; z -= 5.0f) {
    AddBlock(site, road.transform(), "Dash_" + std::to_string(dash++), {0.0f, 0.008f, z - roadCenterZ},
             {0.15f, 0.004f, 2.2f}, site.paints.roadMarking, Solidity::None);
  }
  for (float side : {-1.0f, 1.0f}) {
    AddBlock(site, road.transform(), side < 0.0f ? "EdgeLine_Left" : "EdgeLine_Right",
             {side * (kRoadHalfWidth - 0.2f), 0.008f, 0.0f}, {0.12f, 0.004f, roadLength}, site.paints.roadMarking,
             Solidity::None);
  }
}

}  // namespace content
