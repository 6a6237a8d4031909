/*
 * Start copies the bone list from this object's own renderer before AttachClothes hands it to a
 * fresh copy of the shirt, so calling AttachClothes earlier would bind whatever `bones` then
 * holds.
 */
#include "game/survivors/Utils/AttachMesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game {

void AttachMesh::Start() {
  auto* own = gameObject().GetComponent<engine::SkinnedMeshRenderer>();
  if (own == nullptr) {
    engine::Log::Warning("AttachMesh: {} has no SkinnedMeshRenderer to take the bones from.", gameObject().name());
    return;
  }
  bones = own->bones();
  AttachClothes();
}

void AttachMesh::AttachClothes() {
  if (shirt == nullptr) {
    engine::Log::Warning("AttachMesh: shirt is not assigned on {}.", gameObject().name());
    return;
  }
  engine::GameObject& copy = gameObject().world().Instantiate(*shirt);
  if (auto* renderer = copy.GetComponentInChildren<engine::SkinnedMeshRenderer>(true)) {
    // Bones are matched by position in the list, so the shirt must be skinned to the same bone
    // order.
    renderer->SetBones(bones);
    renderer->SetRootBone(rootBone);
  } else {
    engine::Log::Warning("AttachMesh: No SkinnedMeshRenderer found in prefab: {}", shirt->name);
  }
  copy.transform().SetParent(&transform(), true);
}

}  // namespace game
