#pragma once
// Geometry shared by renderers: vertex streams, triangles, and for skinned meshes the bone weights and
// the bind poses. Meshes are assets held by std::shared_ptr; copying one makes an independent mesh.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {

// Up to four bones move a vertex; weights sum to 1 (unused slots weigh 0).
struct BoneWeight {
  std::array<int, 4> boneIndex{};
  std::array<float, 4> weight{};
};

// Axis-aligned box in the mesh's own space.
struct MeshBounds {
  Vector3 center{0.0f};
  Vector3 extents{0.0f};  // half the size on each axis
};

class Mesh {
 public:
  explicit Mesh(std::string name = {}) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Vertex streams. Positions define the vertex count; every other stream is either empty or one entry
  // per vertex. Setting positions recalculates the bounds.
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
  void SetVertices(std::vector<Vector3> vertices);
  void SetNormals(std::vector<Vector3> normals);
  void SetUV(std::vector<Vector2> uv);
  void SetColors(std::vector<Color> colors);
  void SetBoneWeights(std::vector<BoneWeight> weights);
  size_t vertexCount() const { return vertices_.size(); }

  // Counter-clockwise triangles (seen from the front), three indices each.
  const std::vector<uint32_t>& triangles() const { return triangles_; }
  void SetTriangles(std::vector<uint32_t> triangles);

  // Bind pose i: the inverse of bone i's local-to-world matrix at binding time, relative to the mesh
  // (world-to-bone × mesh-to-world).
  const std::vector<Matrix4>& bindposes() const { return bindposes_; }
  void SetBindposes(std::vector<Matrix4> bindposes);

  void RecalculateNormals();
  void RecalculateBounds();
  const MeshBounds& bounds() const { return bounds_; }

  // Whether every stream's length fits the vertex count and every index names a vertex.
  bool IsValid() const;

  // Bumped on every change, so a renderer knows to send the mesh to the GPU again.
  uint64_t version() const { return version_; }

 private:
  void Touch() { ++version_; }

  std::string name_;
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<BoneWeight> boneWeights_;
  std::vector<uint32_t> triangles_;
  std::vector<Matrix4> bindposes_;
  MeshBounds bounds_;
  uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
