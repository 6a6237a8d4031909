#pragma once
// Gives its object one material drawn at random from a list when it starts, for varied decals and debris.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace game {

enum class MaterialType : uint8_t { RendererMaterial = 0, ProjectorMaterial = 1 };

class RandomMaterial : public engine::Component {
 public:
  MaterialType materialType = MaterialType::RendererMaterial;
  std::vector<engine::MaterialPtr> materials;

  void Start() override;
};

}  // namespace game
