#pragma once
// The Recast pipeline: walkable triangles and obstacle footprints in, a single-tile Detour mesh out.

#include "engine/navigation/DetourHandles.h"

namespace engine {

struct NavMeshInput;

struct NavMeshBuildSettings {
  float agentRadius = 0.5f;     // metres; the walkable area keeps this far from walls, drops and obstacles
  float agentHeight = 2.0f;     // metres; ground with less head room is not walkable
  float agentMaxClimb = 0.4f;   // metres; the highest step an agent walks up or down
  float agentMaxSlope = 45.0f;  // degrees; steeper ground is not walkable
  float cellSize = 0.15f;       // metres; horizontal resolution; build time grows with (extent / cellSize)²
  float cellHeight = 0.05f;     // metres; vertical resolution
};

// Every polygon of a built mesh carries this flag; queries include only flagged polygons.
inline constexpr unsigned short kWalkablePolyFlag = 1;

// Null when the input yields no walkable polygon or Recast fails; the reason is logged.
DetourNavMeshPtr BuildNavMesh(const NavMeshInput& input, const NavMeshBuildSettings& settings);

}  // namespace engine
