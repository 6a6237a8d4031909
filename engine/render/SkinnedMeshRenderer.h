#pragma once
// Draws a mesh deformed by a skeleton: vertex v with bone weights moves by Σ weight × (bone's
// local-to-world × bind pose of that bone), computed on the GPU from the matrices this renderer hands
// over each frame.
//
// Bone entries may be empty (or destroyed): vertices weighted to such a bone follow the renderer's own
// transform instead, as do all vertices when there is no bone list at all.

#include <span>
#include <vector>

#include "engine/core/Handles.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class GameObject;
class Transform;

class SkinnedMeshRenderer : public Renderer {
 public:
  // Most bones the GPU path takes; a longer list logs a warning once and draws the mesh unskinned.
  static constexpr size_t kMaxBones = 128;

  SkinnedMeshRenderer() : Renderer(Kind::SkinnedMesh) {}

  const MeshPtr& sharedMesh() const { return mesh_; }
  void SetSharedMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

  // The bone list, entry i matching bind pose i and bone index i of the mesh's weights.
  size_t boneCount() const { return bones_.size(); }
  // Entry i, or nullptr when it is empty or its object was destroyed.
  Transform* bone(size_t index) const;
  std::vector<Transform*> bones() const;
  void SetBones(std::span<Transform* const> bones);

  Transform* rootBone() const;
  void SetRootBone(Transform* rootBone);

  // Skin matrix i = bone i's local-to-world × bind pose i (the renderer's local-to-world for an empty
  // entry; identity for a missing bind pose). `out` is resized to the bone count and reused.
  void ComputeSkinMatrices(std::vector<Matrix4>& out) const;

  // A soft dark patch on the ground under the root bone, at the height of the renderer's object (a
  // character's feet), this wide in metres; 0: none. Renderers that share a root bone (a body and its
  // clothes) make one patch.
  float contactShadowRadius = 0.45f;

 private:
  static Ref<GameObject> RefTo(Transform* transform);

  MeshPtr mesh_;
  std::vector<Ref<GameObject>> bones_;
  Ref<GameObject> rootBone_;
};

}  // namespace engine
