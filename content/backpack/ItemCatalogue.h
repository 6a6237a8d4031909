#pragma once
// What a survivor's backpack may hold: the restricted categories (weapons, explosives, drugs) and the
// food sets, each item with its shown name, its mesh and the shapes of its icon.

#include <span>
#include <vector>

#include "content/backpack/ItemIcons.h"
#include "engine/render/Mesh.h"

namespace content {

struct ItemLook {
  const char* name;  // shown in the decision panel
  engine::MeshPtr (*mesh)();
  std::vector<IconShape> icon;
};

struct ItemGroupLook {
  const char* name;
  std::vector<ItemLook> items;
};

const std::vector<ItemGroupLook>& RestrictedCategoryLooks();
const std::vector<ItemGroupLook>& FoodSetLooks();

}  // namespace content
