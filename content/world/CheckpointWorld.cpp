/*
 * Assembles the checkpoint scene under one root object, passing a single result struct through the
 * builders so later ones can use what earlier ones stored.
 */
#include "content/world/CheckpointWorld.h"

#include "content/world/WorldParts.h"
#include "engine/core/World.h"

namespace content {

CheckpointWorld BuildCheckpointWorld(engine::World& world, engine::Transform* parent) {
  const WorldPaints paints = MakeWorldPaints();
  const Site site{world, paints};
  CheckpointWorld built;
  built.root = &AddGroup(site, parent, "CheckpointWorld");
  engine::Transform& root = built.root->transform();

  BuildGroundAndRoad(site, root, built);
  BuildBooth(site, root, built);
  BuildPlayerView(site, root, built);
  BuildLine(site, root, built);
  BuildGate(site, root, built);
  BuildZones(site, root, built);
  BuildTowerAndBarrier(site, root, built);
  // Keep this after the player view and gate: it dereferences built.booth and copies postEffect
  // and gateLamps into TimeOfDay.
  BuildLightsAndProps(site, root, built);
  return built;
}

}  // namespace content
