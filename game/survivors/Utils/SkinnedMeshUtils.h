#pragma once
// Rebinds a skinned mesh to another skeleton: the renderer gets its own copy of the mesh whose bind
// poses are recomputed from the new bones as they stand now, taking the new root bone's space as the
// mesh's space.

#include <span>

namespace engine {
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace game::SkinnedMeshUtils {

// Bind pose i = world-to-local of newBones[i] × local-to-world of newRootBone. An empty entry of
// `newBones` gets the identity (its vertices follow the renderer). Logs a warning and changes nothing
// when the renderer, its shared mesh or the new root bone is missing.
void RebindMeshToBones(engine::SkinnedMeshRenderer* smr, std::span<engine::Transform* const> newBones,
                       engine::Transform* newRootBone);

}  // namespace game::SkinnedMeshUtils
