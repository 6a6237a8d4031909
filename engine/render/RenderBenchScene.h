#pragma once
// A stand-in scene for measuring the renderer (edgewatch --bench-render), not game content: a yard of
// a few hundred low-poly props, swaying skinned figures, glass, decals under an open scan ring, lights
// and looping particles, seen by one camera at eye height.

namespace engine {

class World;

struct RenderBenchCounts {
  int meshes = 0;
  int skinnedMeshes = 0;
  int lights = 0;
  int particleSystems = 0;
};

RenderBenchCounts BuildRenderBenchScene(World& world);

}  // namespace engine
