#include "game/weapons/RandomMaterial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"

namespace game {

void RandomMaterial::Start() {
  if (materials.empty()) return;
  const auto index = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(materials.size())));
  if (materialType == MaterialType::ProjectorMaterial) {
    // Decals here are drawn by renderers; there is no projector to give the material to.
    engine::Log::Warning("RandomMaterial on '{}' asks for a projector; decals use RendererMaterial",
                         gameObject().name());
    return;
  }
  if (auto* renderer = gameObject().GetComponent<engine::Renderer>()) renderer->SetSharedMaterial(materials[index]);
}

}  // namespace game
