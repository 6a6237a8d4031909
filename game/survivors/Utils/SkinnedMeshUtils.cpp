/*
 * Builds a private copy of the renderer's mesh with new bind poses, then switches mesh, bones and
 * root bone together, so no early return leaves the renderer half rebound.
 */
#include "game/survivors/Utils/SkinnedMeshUtils.h"

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game::SkinnedMeshUtils {

void RebindMeshToBones(engine::SkinnedMeshRenderer* smr, std::span<engine::Transform* const> newBones,
                       engine::Transform* newRootBone) {
  if (smr == nullptr || !smr->sharedMesh()) {
    engine::Log::Warning("SkinnedMeshUtils: SkinnedMeshRenderer or sharedMesh is null.");
    return;
  }
  if (newRootBone == nullptr) {
    // The bind poses are taken in the root bone's space; without it there is nothing to bind to.
    engine::Log::Warning("SkinnedMeshUtils: newRootBone is null; {} keeps its skeleton.", smr->gameObject().name());
    return;
  }
  // The mesh may be shared with other renderers, so the new bind poses go into a copy.
  auto copy = std::make_shared<engine::Mesh>(*smr->sharedMesh());
  copy->SetName(smr->sharedMesh()->name() + "_Rebound");

  const engine::Matrix4& rootToWorld = newRootBone->localToWorldMatrix();
  std::vector<engine::Matrix4> bindposes;
  bindposes.reserve(newBones.size());
  for (engine::Transform* bone : newBones) {
    // Bone-to-world times this pose gives rootToWorld, so at this moment every bound bone places
    // vertices identically and the mesh is undeformed; later bone movement deforms it from here.
    bindposes.push_back(bone ? bone->worldToLocalMatrix() * rootToWorld : engine::Matrix4(1.0f));
  }
  copy->SetBindposes(std::move(bindposes));

  smr->SetSharedMesh(std::move(copy));
  smr->SetBones(newBones);
  smr->SetRootBone(newRootBone);
  engine::Log::Info("✅ Rebound {} to runtime skeleton ({} bones).", smr->gameObject().name(), newBones.size());
}

}  // namespace game::SkinnedMeshUtils
