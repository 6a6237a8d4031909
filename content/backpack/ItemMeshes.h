#pragma once
// Low-poly meshes of the things a survivor may carry, built from coloured boxes, cylinders and spheres
// merged into one mesh each (the colours live in the mesh, so one white material draws them all).
// Sizes are metres, centred on the item's middle, lying flat on its bottom at y = 0.

#include "engine/render/Mesh.h"

namespace content::ItemMeshes {

// Restricted items.
engine::MeshPtr Pistol();
engine::MeshPtr Knife();
engine::MeshPtr Grenade();
engine::MeshPtr Dynamite();
engine::MeshPtr PillBottle();
engine::MeshPtr Syringe();
// Food.
engine::MeshPtr BeanCan();
engine::MeshPtr SodaCan();
engine::MeshPtr TunaTin();
engine::MeshPtr Apple();
engine::MeshPtr Bread();
engine::MeshPtr Carrot();
engine::MeshPtr ChocolateBar();
engine::MeshPtr WaterBottle();
engine::MeshPtr Biscuits();
// The open backpack the approved items fly into.
engine::MeshPtr OpenBackpack();

}  // namespace content::ItemMeshes
