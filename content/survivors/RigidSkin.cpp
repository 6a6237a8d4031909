/*
 * Bakes a list of rigid pieces into one skinned mesh in which each piece follows a single bone
 * without bending. Each shape is placed at its bone's rest position and merged with the rest, and
 * then bone weights are written in the same order as the merged vertices. Grown and SurfacePoint
 * derive garments and decal positions from the same pieces, so these stay in step with the mesh.
 */
#include "content/survivors/RigidSkin.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/survivors/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace content {

namespace {

constexpr int kRoundSegments = 10;
constexpr int kRoundRings = 6;

// Both shapes are one unit across, so scaling by a piece's size gives its real extents. Capsules
// return null because stretching would flatten their caps; BuildRigidSkin makes them itself and
// never asks for one here.
engine::MeshPtr UnitShape(RigidPiece::Shape shape) {
  switch (shape) {
    case RigidPiece::Shape::Box:
      return engine::MeshBuilders::Box({1.0f, 1.0f, 1.0f});
    case RigidPiece::Shape::Ellipsoid:
      return engine::MeshBuilders::Sphere(0.5f, kRoundSegments, kRoundRings);
    case RigidPiece::Shape::Capsule:
      break;
  }
  return nullptr;
}

}  // namespace

// The sum expects outward to be a unit vector along one axis and along to be an offset across the
// surface. On the male head, outward -Z and 0.05 along X give a fall of 0.25, so the depth shrinks
// from 0.11 to about 0.095.
engine::Vector3 RigidPiece::SurfacePoint(const engine::Vector3& outward, const engine::Vector3& along,
                                         float lift) const {
  const engine::Vector3 half = size * 0.5f;
  const engine::Vector3 axis = glm::abs(outward);
  float depth = glm::dot(axis, half);
  // Round pieces fall away from their outermost point: follow the surface so a decal lies on it.
  if (shape != Shape::Box) {
    float fall = 0.0f;
    for (int a = 0; a < 3; ++a) {
      const bool counts = axis[a] < 0.5f && (shape == Shape::Ellipsoid || a != 1);  // a capsule is straight along Y
      if (counts && half[a] > 0.0f) fall += (along[a] / half[a]) * (along[a] / half[a]);
    }
    // The floor of 0.05 keeps the root real when along reaches past the piece's edge; the depth
    // then stays at about 22 percent of the half size.
    depth *= std::sqrt(std::max(0.05f, 1.0f - fall));
  }
  return center + outward * (depth + lift) + along;
}

// The margin goes on every side, so each extent grows by twice as much while the centre stays put.
// An empty piece grown this way gets a real size and is no longer skipped by BuildRigidSkin.
RigidPiece RigidPiece::Grown(float margin) const {
  RigidPiece grown = *this;
  grown.size += engine::Vector3(2.0f * margin);
  return grown;
}

engine::MeshPtr BuildRigidSkin(std::string name, std::span<const RigidPiece> pieces) {
  std::vector<engine::MeshPtr> shapes;  // keeps each piece's mesh alive through the merge
  std::vector<engine::MeshBuilders::MergePart> parts;
  shapes.reserve(pieces.size());
  parts.reserve(pieces.size());
  // Runs parallel to shapes, not to pieces: skipped pieces enter neither, so the weight loop can
  // use one index for both.
  std::vector<int> pieceBones;
  pieceBones.reserve(pieces.size());
  for (const RigidPiece& piece : pieces) {
    if (piece.size.x <= 0.0f || piece.size.y <= 0.0f || piece.size.z <= 0.0f) continue;  // a bone with no flesh
    pieceBones.push_back(piece.bone);
    const engine::Vector3 at = skeleton::RestPosition(piece.bone) + piece.center;
    engine::Matrix4 placement = glm::translate(engine::Matrix4(1.0f), at);
    if (piece.shape == RigidPiece::Shape::Capsule) {
      // A capsule keeps round caps: its radius comes from X, its full height from Y.
      const float radius = 0.5f * piece.size.x;
      shapes.push_back(
          engine::MeshBuilders::Capsule(radius, std::max(piece.size.y, 2.0f * radius), kRoundSegments, kRoundRings));
      // The radius already covers X and Y, so only Z needs scaling, by its ratio to X. Equal
      // widths give 1 and leave the capsule round.
      placement = glm::scale(placement, {1.0f, 1.0f, piece.size.z / piece.size.x});
    } else {
      shapes.push_back(UnitShape(piece.shape));
      placement = glm::scale(placement, piece.size);
    }
    parts.push_back({shapes.back().get(), placement, piece.color});
  }
  engine::MeshPtr mesh = engine::MeshBuilders::Merge(parts, std::move(name));

  std::vector<engine::BoneWeight> weights;
  weights.reserve(mesh->vertexCount());
  // Relies on the merged mesh keeping the parts in order with their vertex counts unchanged;
  // otherwise vertices would follow the wrong bone.
  for (size_t p = 0; p < shapes.size(); ++p) {
    engine::BoneWeight weight;
    weight.boneIndex[0] = pieceBones[p];
    weight.weight[0] = 1.0f;
    weights.insert(weights.end(), shapes[p]->vertexCount(), weight);
  }
  mesh->SetBoneWeights(std::move(weights));
  // Weights use skeleton bone numbers, so the bones later passed to AddSkinnedMesh must be in that
  // same order.
  mesh->SetBindposes(skeleton::RestBindposes());
  return mesh;
}

engine::SkinnedMeshRenderer& AddSkinnedMesh(engine::GameObject& object, engine::MeshPtr mesh,
                                            std::span<engine::Transform* const> bones, engine::Transform* rootBone,
                                            engine::MaterialPtr material) {
  auto& renderer = object.AddComponent<engine::SkinnedMeshRenderer>();
  renderer.SetSharedMesh(std::move(mesh));
  renderer.SetBones(bones);
  renderer.SetRootBone(rootBone);
  renderer.SetSharedMaterial(std::move(material));
  return renderer;
}

}  // namespace content
