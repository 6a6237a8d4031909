#pragma once
// The parts of the checkpoint's world, each built under the world's root into the result.

#include "content/world/CheckpointWorld.h"
#include "content/world/WorldKit.h"

namespace content {

void BuildGroundAndRoad(const Site& site, engine::Transform& root, CheckpointWorld& out);
void BuildBooth(const Site& site, engine::Transform& root, CheckpointWorld& out);
void BuildPlayerView(const Site& site, engine::Transform& root, CheckpointWorld& out);
void BuildLine(const Site& site, engine::Transform& root, CheckpointWorld& out);
void BuildGate(const Site& site, engine::Transform& root, CheckpointWorld& out);
void BuildZones(const Site& site, engine::Transform& root, CheckpointWorld& out);
void BuildTowerAndBarrier(const Site& site, engine::Transform& root, CheckpointWorld& out);
void BuildLightsAndProps(const Site& site, engine::Transform& root, CheckpointWorld& out);

}  // namespace content
