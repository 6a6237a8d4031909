#pragma once
// One piece of the clothing catalogue: who may wear it, which slot it fills, the template holding its
// skinned meshes (usually with a copy of the skeleton under a child named "Root") and its colour
// variants, one of which is picked for each mesh.

#include <cstdint>
#include <vector>

#include "engine/render/Material.h"
#include "game/survivors/Gender.h"

namespace engine {
struct Prefab;
}

namespace game {

struct CharacterPart {
  // HairUnderHat is hair cut to fit under a hat.
  enum class PartType : uint8_t {
    Shirt = 0,
    Pants = 1,
    Shoes = 2,
    Hat = 3,
    HairDefault = 4,
    HairUnderHat = 5,
    Hoodie = 6,
    Backpack = 7,
    FacialHair = 8,
  };
  static constexpr int kPartTypeCount = 9;

  Gender gender = Gender::None;
  PartType partType = PartType::Shirt;
  const engine::Prefab* meshPrefab = nullptr;  // may be missing; the part is then skipped with a warning
  std::vector<engine::MaterialPtr> materials;
};

}  // namespace game
