#pragma once
// The collider shapes. Sizes are in the object's local units, in metres at scale 1.

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  // Full edge lengths, default 1 x 1 x 1.
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& size);

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

 private:
  Vector3 size_{1.0f};
};

class SphereCollider : public Collider {
 public:
  // Default 0.5; scaled by the largest axis of the object's scale.
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

 private:
  float radius_ = 0.5f;
};

enum class CapsuleAxis : uint8_t { X = 0, Y = 1, Z = 2 };

class CapsuleCollider : public Collider {
 public:
  // Radius default 0.5; height, end to end including the caps, default 2; along local Y by default.
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  CapsuleAxis direction() const { return direction_; }
  void SetDirection(CapsuleAxis direction);

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  CapsuleAxis direction_ = CapsuleAxis::Y;
};

// Triangles in the object's local space. A mesh that is not convex is scenery: a rigid body that
// carries one moves only as a kinematic body (with a warning).
class MeshCollider : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;

  // Three indices per triangle into `vertices`; triangles naming a missing vertex are dropped with a warning.
  void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  // Collide as the convex hull of the vertices instead of the triangles.
  bool convex() const { return convex_; }
  void SetConvex(bool convex);

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

 private:
  struct TriangleData;
  std::vector<Vector3> vertices_;
  std::vector<uint32_t> indices_;
  bool convex_ = false;
  mutable std::unique_ptr<TriangleData> triangles_;  // what a triangle shape reads its triangles from
};

}  // namespace engine
