/*
 * Makes one pass over the renderers, letting the first that qualifies for a root transform fix
 * that spot's height and radius; later ones with the same root add nothing.
 */
#include "engine/render/ContactShadows.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

void CollectContactSpots(const std::vector<Renderer*>& renderers, std::vector<ContactSpot>& out) {
  out.clear();
  for (const Renderer* renderer : renderers) {
    if (renderer->kind() != Renderer::Kind::SkinnedMesh) continue;
    const auto* skinned = static_cast<const SkinnedMeshRenderer*>(renderer);
    if (skinned->contactShadowRadius <= 0.0f) continue;
    const Transform* root = skinned->rootBone();
    const Transform& own = renderer->transform();
    // Without a root bone the renderer's own transform is the key, so it still gets a spot.
    const Transform* key = root != nullptr ? root : &own;
    // A body and its clothes share one root bone, and one spot.
    if (std::any_of(out.begin(), out.end(), [key](const ContactSpot& spot) { return spot.root == key; })) continue;
    const Vector3 feet = own.position();
    const Vector3 over = key->position();
    const Vector3 scale = own.lossyScale();
    // abs keeps a mirrored object's radius positive: scale x -2, z 1.5 and radius 0.4 give 0.8.
    const float size = std::max({std::abs(scale.x), std::abs(scale.z), 0.0f});
    out.push_back({{over.x, feet.y, over.z}, skinned->contactShadowRadius * size, key});
  }
}

}  // namespace engine
