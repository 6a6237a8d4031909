/*
 * Builds a bone list in the source mesh's order but filled with this object's own transforms, then
 * installs the source mesh together with that list.
 */
#include "game/survivors/Utils/resetbonemap.h"

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game {

void resetbonemap::Start() {
  auto* own = gameObject().GetComponent<engine::SkinnedMeshRenderer>();
  auto* source = original ? original->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
  if (own == nullptr || source == nullptr) {
    engine::Log::Warning("resetbonemap: {} needs a SkinnedMeshRenderer on itself and on original.",
                         gameObject().name());
    return;
  }
  const std::vector<engine::Transform*> ownBones = own->bones();
  // Vertex weights refer to bones by index, so the slots follow the source order: if source bone 2
  // matches own bone 5 by name, slot 2 receives that transform. Unmatched slots stay null rather
  // than shifting later ones.
  std::vector<engine::Transform*> mapped(source->boneCount(), nullptr);
  for (size_t i = 0; i < mapped.size(); ++i) {
    const engine::Transform* sourceBone = source->bone(i);
    if (sourceBone == nullptr) continue;
    const std::string_view name = sourceBone->gameObject().name();
    for (engine::Transform* candidate : ownBones) {
      if (candidate != nullptr && candidate->gameObject().name() == name) {
        mapped[i] = candidate;
        break;
      }
    }
  }
  own->SetSharedMesh(source->sharedMesh());
  own->SetBones(mapped);
}

}  // namespace game
