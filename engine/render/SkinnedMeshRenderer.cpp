/*
 * Holds bones as handles to game objects and turns them into one skin matrix per entry for the
 * GPU. Transforms are looked up through the handles on each call, so a bone that has gone reads as
 * null and the matrix step can substitute for it.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

Ref<GameObject> SkinnedMeshRenderer::RefTo(Transform* transform) {
  return transform ? Ref<GameObject>(&transform->gameObject()) : Ref<GameObject>();
}

Transform* SkinnedMeshRenderer::bone(size_t index) const {
  if (index >= bones_.size()) return nullptr;
  GameObject* object = bones_[index].get();
  return object ? &object->transform() : nullptr;
}

// Null entries are kept, so positions in the list still match bind poses and the mesh's bone
// indices.
std::vector<Transform*> SkinnedMeshRenderer::bones() const {
  std::vector<Transform*> list;
  list.reserve(bones_.size());
  for (size_t i = 0; i < bones_.size(); ++i) list.push_back(bone(i));
  return list;
}

void SkinnedMeshRenderer::SetBones(std::span<Transform* const> bones) {
  bones_.clear();
  bones_.reserve(bones.size());
  for (Transform* b : bones) bones_.push_back(RefTo(b));
}

Transform* SkinnedMeshRenderer::rootBone() const {
  GameObject* object = rootBone_.get();
  return object ? &object->transform() : nullptr;
}

void SkinnedMeshRenderer::SetRootBone(Transform* rootBone) { rootBone_ = RefTo(rootBone); }

void SkinnedMeshRenderer::ComputeSkinMatrices(std::vector<Matrix4>& out) const {
  out.resize(bones_.size());
  const Matrix4& own = transform().localToWorldMatrix();
  const std::vector<Matrix4>* bindposes = mesh_ ? &mesh_->bindposes() : nullptr;
  for (size_t i = 0; i < bones_.size(); ++i) {
    const Transform* b = bone(i);
    if (b == nullptr) {
      // No bind pose is applied here: the vertices are in mesh space, which the renderer's own
      // matrix takes straight to the world.
      out[i] = own;
      continue;
    }
    const bool hasBindpose = bindposes != nullptr && i < bindposes->size();
    // The bind pose acts first, taking mesh space to bone space.
    out[i] = hasBindpose ? b->localToWorldMatrix() * (*bindposes)[i] : b->localToWorldMatrix();
  }
}

}  // namespace engine
