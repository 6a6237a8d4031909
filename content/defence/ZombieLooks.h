#pragma once
// How the zombies look: the survivors' body pieces in a grey-green, blotched skin with pale eyes, under
// torn clothes (a ragged shirt with one sleeve gone, trousers with a leg torn off at the knee) stained
// with blood. One shared mesh per look; the colours ride on the pieces, so one material draws them all.

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content {

struct ZombieLook {
  engine::MeshPtr mesh;
};

const ZombieLook& MaleZombieLook();
const ZombieLook& FemaleZombieLook();
const ZombieLook& BossZombieLook();
engine::MaterialPtr ZombieFleshMaterial();

}  // namespace content
