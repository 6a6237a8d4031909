#pragma once
// Where the soft dark patches under characters go: one per root bone of the skinned renderers that
// ask for one (SkinnedMeshRenderer::contactShadowRadius), under the root bone, at the height of the
// first such renderer's object (the character's feet), scaled with that object.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Renderer;
class Transform;

struct ContactSpot {
  Vector3 centre{0.0f};
  float radius = 0.0f;              // metres
  const Transform* root = nullptr;  // the root bone it is under (or the renderer's own transform)
};

// Fills `out` (cleared first, capacity kept) from the renderers on; allocation free once `out` has
// room for every character.
void CollectContactSpots(const std::vector<Renderer*>& renderers, std::vector<ContactSpot>& out);

}  // namespace engine
