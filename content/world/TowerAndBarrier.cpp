// The defence: the watch tower on the right of the road with its shooting position, the perimeter wall
// at the barrier line, the barrier's sections that close the road during an attack (built switched
// off), and the zombies' spawn points out on the road and their targets in front of the barrier.

#include <string>

#include "content/world/WorldLayout.h"
#include "content/world/WorldParts.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshObstacle.h"

namespace content {
namespace {

using engine::Vector3;
using WorldLayout::kBarrierZ;

// Far enough behind the barrier that the shooter sees attackers at its foot over the rail.
constexpr Vector3 kTowerPlace{7.5f, 0.0f, -10.0f};
constexpr float kTowerHalf = 1.6f;       // the platform is 3.2 m square
constexpr float kPlatformHeight = 3.8f;  // top of the deck
constexpr float kRoofHeight = 5.6f;
constexpr float kRailHeight = 0.9f;
constexpr float kBarrierHalfWidth = 8.0f;  // the gap in the perimeter wall the barrier closes
constexpr float kPerimeterEnd = 30.0f;     // the walkable ground's edge

constexpr Vector3 kZombieSpawns[] = {{-6.0f, 0, -48.0f}, {-2.0f, 0, -50.0f}, {2.0f, 0, -50.0f}, {6.0f, 0, -48.0f}};
// A metre and a half in front of the barrier, so attackers stand against it.
constexpr float kTargetZ = kBarrierZ - 1.5f;
constexpr float kTargetXs[] = {-6.0f, -2.0f, 2.0f, 6.0f};

void BuildTowerFrame(const Site& site, engine::Transform& t) {
  for (float x : {-1.0f, 1.0f}) {
    for (float z : {-1.0f, 1.0f}) {
      const std::string corner = std::string(z < 0 ? "Front" : "Back") + (x < 0 ? "Left" : "Right");
      const Vector3 leg{x * (kTowerHalf - 0.15f), 0.0f, z * (kTowerHalf - 0.15f)};
      AddPost(site, t, "Leg_" + corner, leg, 0.14f, kPlatformHeight, site.paints.wood, Solidity::Collider);
      AddPost(site, t, "RoofPost_" + corner, leg + Vector3{0, kPlatformHeight, 0}, 0.06f, kRoofHeight - kPlatformHeight,
              site.paints.wood, Solidity::Collider);
    }
  }
  AddBlock(site, t, "Deck", {0, kPlatformHeight - 0.125f, 0}, {kTowerHalf * 2.0f, 0.25f, kTowerHalf * 2.0f},
           site.paints.wood, Solidity::Collider);
  AddBlock(site, t, "Roof", {0, kRoofHeight + 0.08f, 0}, {kTowerHalf * 2.0f + 0.6f, 0.16f, kTowerHalf * 2.0f + 0.6f},
           site.paints.roof, Solidity::Collider);
  // Breast-high walls on three sides; the back is open to the ladder.
  const float railY = kPlatformHeight + kRailHeight * 0.5f;
  AddBlock(site, t, "Rail_Front", {0, railY, -kTowerHalf + 0.05f}, {kTowerHalf * 2.0f, kRailHeight, 0.1f},
           site.paints.sandbag, Solidity::Collider);
  for (float x : {-1.0f, 1.0f}) {
    AddBlock(site, t, x < 0 ? "Rail_Left" : "Rail_Right", {x * (kTowerHalf - 0.05f), railY, 0},
             {0.1f, kRailHeight, kTowerHalf * 2.0f}, site.paints.sandbag, Solidity::Collider);
  }
  for (float x : {-0.3f, 0.3f}) {
    AddBlock(site, t, x < 0 ? "Ladder_Left" : "Ladder_Right", {x, kPlatformHeight * 0.5f, kTowerHalf + 0.2f},
             {0.06f, kPlatformHeight, 0.06f}, site.paints.metal, Solidity::None);
  }
  for (int i = 0; i < 9; ++i) {
    AddBlock(site, t, "Rung_" + std::to_string(i), {0, 0.4f + 0.4f * static_cast<float>(i), kTowerHalf + 0.2f},
             {0.6f, 0.04f, 0.04f}, site.paints.metal, Solidity::None);
  }
}

void BuildTower(const Site& site, engine::Transform& root, CheckpointWorld& out) {
  engine::GameObject& tower = AddGroup(site, &root, "WatchTower", kTowerPlace);
  engine::Transform& t = tower.transform();
  auto& footprint = tower.AddComponent<engine::NavMeshObstacle>();
  footprint.center = {0, kPlatformHeight * 0.5f, 0.2f};
  footprint.size = {kTowerHalf * 2.0f, kPlatformHeight, kTowerHalf * 2.0f + 0.4f};
  BuildTowerFrame(site, t);
  // The shooter stands at the front rail, turned towards the road's middle.
  out.towerShootingPosition =
      &AddPlace(site, t, "TowerShootingPosition", {0, kPlatformHeight, -kTowerHalf + 0.55f}, 25.0f);
  out.tower = &tower;
  out.groundShootingPosition = &AddPlace(site, root, "GroundShootingPosition", {0, 0, kBarrierZ + 4.0f}, 0.0f);
}

void BuildPerimeter(const Site& site, engine::Transform& root) {
  engine::Transform& perimeter = AddGroup(site, &root, "Perimeter").transform();
  for (float side : {-1.0f, 1.0f}) {
    AddWall(site, perimeter, side < 0 ? "Wall_Left" : "Wall_Right", {side * (kBarrierHalfWidth + 0.2f), 0, kBarrierZ},
            {side * kPerimeterEnd, 0, kBarrierZ}, 2.5f, 0.4f, site.paints.concrete);
  }
}

// One section of the barrier: concrete blocks with sandbags on top and a spiked beam in front.
engine::GameObject& AddBarrierSection(const Site& site, engine::Transform& barrier, int index, float x) {
  engine::GameObject& section = AddGroup(site, &barrier, "BarrierSection_" + std::to_string(index), {x, 0, kBarrierZ});
  engine::Transform& s = section.transform();
  AddBlock(site, s, "Block", {0, 0.5f, 0}, {3.9f, 1.0f, 0.8f}, site.paints.concrete, Solidity::Collider);
  AddBlock(site, s, "Sandbags", {0, 1.2f, 0.05f}, {3.7f, 0.4f, 0.6f}, site.paints.sandbag, Solidity::Collider);
  AddBlock(site, s, "Stripe", {0, 0.5f, -0.405f}, {3.9f, 0.15f, 0.01f}, site.paints.hazard, Solidity::None);
  for (float offset : {-1.2f, 0.0f, 1.2f}) {
    engine::GameObject& spike =
        AddBlock(site, s, "Spike", {offset, 0.6f, -0.7f}, {0.12f, 0.12f, 1.1f}, site.paints.wood, Solidity::Collider);
    spike.transform().SetLocalEulerAngles({35.0f, 0.0f, 0.0f});  // points up and out at the road
  }
  return section;
}

void BuildBarrier(const Site& site, engine::Transform& root, CheckpointWorld& out) {
  engine::Transform& barrier = AddGroup(site, &root, "Barrier").transform();
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& section = AddBarrierSection(site, barrier, i, -6.0f + 4.0f * static_cast<float>(i));
    // Raised only when zombies attack; until then survivors walk through the gap.
    section.SetActive(false);
    out.barrierObjects.push_back(&section);
  }
}

void BuildZombiePlaces(const Site& site, engine::Transform& root, CheckpointWorld& out) {
  engine::Transform& places = AddGroup(site, &root, "ZombiePlaces").transform();
  for (size_t i = 0; i < std::size(kZombieSpawns); ++i) {
    out.zombieSpawnPoints.push_back(
        &AddPlace(site, places, "ZombieSpawnPoint_" + std::to_string(i), kZombieSpawns[i], WorldLayout::kFacingBooth));
  }
  for (size_t i = 0; i < std::size(kTargetXs); ++i) {
    out.zombieTargets.push_back(&AddPlace(site, places, "ZombieTarget_" + std::to_string(i),
                                          {kTargetXs[i], 0, kTargetZ}, WorldLayout::kFacingBooth));
  }
  // Past the fallen barrier, in front of the line.
  out.zombieBreachTarget = &AddPlace(site, places, "ZombieBreachTarget", {3.0f, 0, -9.0f}, WorldLayout::kFacingBooth);
}

}  // namespace

void BuildTowerAndBarrier(const Site& site, engine::Transform& root, CheckpointWorld& out) {
  BuildTower(site, root, out);
  BuildPerimeter(site, root);
  BuildBarrier(site, root, out);
  BuildZombiePlaces(site, root, out);
}

}  // namespace content
