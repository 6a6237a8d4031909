#pragma once
// A stand-in scene for measuring the renderer (the game's first-start choice of render quality and
// edgewatch_bench), not game content: a yard of a few hundred low-poly props, swaying skinned figures,
// glass, the scanner's masked decals under its open ring (the game's own shaders), a shadow-casting
// sun, lamps and looping particles, seen under the sky by one camera at eye height.

namespace engine {
class World;
}

namespace bench {

using engine::World;

struct RenderBenchCounts {
  int meshes = 0;
  int skinnedMeshes = 0;
  int lights = 0;
  int particleSystems = 0;
};

RenderBenchCounts BuildRenderBenchScene(World& world);

}  // namespace bench
