/*
 * Turns each collider's local sizes and the object's world scale into a Bullet shape. Setters only
 * store the value and mark the shape changed; CreateShape runs later, when the base class finds
 * the shape missing, stale or made for another scale. Scale is baked into the shape, since
 * Bullet's transforms carry only rotation and position.
 */
#include "engine/physics/Colliders.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"

namespace engine {

using physics_detail::ToBullet;

namespace {
// Absolute values, so a mirrored (negative) scale still gives a positive size.
float LargestAxis(const Vector3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }
}  // namespace

void BoxCollider::SetSize(const Vector3& size) {
  size_ = size;
  MarkShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
  // Bullet takes half extents: a size of (2, 1, 1) at scale 3 becomes (3, 1.5, 1.5).
  return std::make_unique<btBoxShape>(ToBullet(glm::abs(size_ * scale) * 0.5f));
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
  // A radius of 0.5 at scale (1, 3, 2) becomes 1.5; the sphere stays round instead of turning into
  // an ellipsoid.
  return std::make_unique<btSphereShape>(std::abs(radius_) * LargestAxis(scale));
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  MarkShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleAxis direction) {
  direction_ = direction;
  MarkShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
  const Vector3 s = glm::abs(scale);
  // The radius scales with the larger of the two axes across the capsule, the height with its own axis.
  float axisScale = s.y;
  float acrossScale = std::max(s.x, s.z);
  if (direction_ == CapsuleAxis::X) {
    axisScale = s.x;
    acrossScale = std::max(s.y, s.z);
  } else if (direction_ == CapsuleAxis::Z) {
    axisScale = s.z;
    acrossScale = std::max(s.x, s.y);
  }
  const float radius = std::abs(radius_) * acrossScale;
  // Bullet's capsule height leaves out the caps. Height 2 with radius 0.5 at scale 1 leaves a
  // cylinder of 2 - 1 = 1. At scale (4, 1, 1) along Y the radius is 2, and 2 - 4 is held to 0,
  // which leaves a sphere of radius 2.
  const float cylinder = std::max(0.0f, std::abs(height_) * axisScale - 2.0f * radius);
  switch (direction_) {
    case CapsuleAxis::X:
      return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case CapsuleAxis::Z:
      return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    case CapsuleAxis::Y:
      break;
  }
  return std::make_unique<btCapsuleShape>(radius, cylinder);
}

// The array keeps raw pointers into both vectors, so they must not grow or be freed while a
// triangle shape uses it.
struct MeshCollider::TriangleData {
  std::vector<btVector3> points;
  std::vector<int> indices;
  btTriangleIndexVertexArray array;
};

// Defined here because the unique_ptr member needs the complete TriangleData to destroy it.
MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
  std::vector<uint32_t> kept;
  kept.reserve(indices.size());
  size_t dropped = 0;
  // The bound i + 2 leaves out an incomplete last triangle and also copes with fewer than three
  // indices.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const bool valid =
        indices[i] < vertices.size() && indices[i + 1] < vertices.size() && indices[i + 2] < vertices.size();
    if (!valid) {
      ++dropped;
      continue;
    }
    kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
  }
  if (dropped > 0 || indices.size() % 3 != 0) {
    // An incomplete tail counts as one dropped triangle: 7 indices with valid vertices keep two
    // triangles and report one.
    Log::Warning("MeshCollider on '{}': dropped {} triangles with missing vertices ({} indices given)",
                 gameObject().name(), dropped + (indices.size() % 3 != 0 ? 1 : 0), indices.size());
  }
  vertices_ = std::move(vertices);
  indices_ = std::move(kept);
  MarkShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  convex_ = convex;
  MarkShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale) const {
  // Without a kept triangle the shape is empty, even for a convex mesh that has vertices.
  if (indices_.empty()) return std::make_unique<btEmptyShape>();
  if (convex_) {
    auto hull = std::make_unique<btConvexHullShape>();
    // The hull takes every vertex, whether a triangle uses it or not. Passing false puts off the
    // bounding box, which is then worked out once after the loop.
    for (const Vector3& vertex : vertices_) hull->addPoint(ToBullet(vertex * scale), false);
    hull->recalcLocalAabb();
    return hull;
  }
  // The triangle shape reads its triangles from here. The old data goes while the old shape is out of
  // the world (a triangle shape does not read its triangles when it is destroyed).
  auto data = std::make_unique<TriangleData>();
  data->points.reserve(vertices_.size());
  for (const Vector3& vertex : vertices_) data->points.push_back(ToBullet(vertex * scale));
  data->indices.assign(indices_.begin(), indices_.end());
  btIndexedMesh mesh;
  mesh.m_numTriangles = static_cast<int>(data->indices.size() / 3);
  mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data->indices.data());
  mesh.m_triangleIndexStride = 3 * static_cast<int>(sizeof(int));
  mesh.m_numVertices = static_cast<int>(data->points.size());
  mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(data->points.data());
  mesh.m_vertexStride = static_cast<int>(sizeof(btVector3));
  mesh.m_indexType = PHY_INTEGER;
  // Matches btVector3 only while Bullet is built with single-precision btScalar.
  mesh.m_vertexType = PHY_FLOAT;
  data->array.addIndexedMesh(mesh, PHY_INTEGER);
  auto shape = std::make_unique<btBvhTriangleMeshShape>(&data->array, true);
  // Moving the pointer leaves the data at the same address, so the shape's pointer to the array
  // stays valid.
  triangles_ = std::move(data);
  return shape;
}

}  // namespace engine
