#pragma once
// Low-poly skinned meshes made of rigid pieces: every piece rides one bone of the survivor skeleton
// with full weight, placed relative to that bone's rest position. The mesh's space is the skeleton
// Root's, so a renderer on an object at Root's placement draws it in rest pose.

#include <span>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace content {

struct RigidPiece {
  enum class Shape { Box, Ellipsoid, Capsule };
  int bone = 0;
  Shape shape = Shape::Box;
  engine::Vector3 center{0.0f};                  // from the bone's rest position, metres
  engine::Vector3 size{0.1f};                    // full lengths on X, Y, Z
  engine::Color color = engine::Color::White();  // multiplies the material's colour

  // The point on the piece's surface on the side facing `outward` (a unit axis), shifted along the
  // surface by `along`, lifted off it by `lift`; relative to the bone.
  engine::Vector3 SurfacePoint(const engine::Vector3& outward, const engine::Vector3& along, float lift) const;
  // The same piece grown by `margin` metres on every side (clothing over the skin).
  RigidPiece Grown(float margin) const;
};

// One mesh of all pieces with bone weights and the skeleton's rest bind poses.
engine::MeshPtr BuildRigidSkin(std::string name, std::span<const RigidPiece> pieces);

// Puts a skinned mesh renderer on `object` drawing `mesh` over `bones`.
engine::SkinnedMeshRenderer& AddSkinnedMesh(engine::GameObject& object, engine::MeshPtr mesh,
                                            std::span<engine::Transform* const> bones, engine::Transform* rootBone,
                                            engine::MaterialPtr material);

}  // namespace content
