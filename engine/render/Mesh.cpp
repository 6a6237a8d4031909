/*
 * Holds the geometry arrays and works out normals and bounds from them. Each setter takes over a
 * whole array and bumps the version; none checks it against the other streams, so they can be set
 * in any order and IsValid called at the end.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  RecalculateBounds();
  Touch();
}
void Mesh::SetNormals(std::vector<Vector3> normals) {
  normals_ = std::move(normals);
  Touch();
}
void Mesh::SetUV(std::vector<Vector2> uv) {
  uv_ = std::move(uv);
  Touch();
}
void Mesh::SetColors(std::vector<Color> colors) {
  colors_ = std::move(colors);
  Touch();
}
void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
  boneWeights_ = std::move(weights);
  Touch();
}
void Mesh::SetTriangles(std::vector<uint32_t> triangles) {
  triangles_ = std::move(triangles);
  Touch();
}
void Mesh::SetBindposes(std::vector<Matrix4> bindposes) {
  bindposes_ = std::move(bindposes);
  Touch();
}

// Sums the face normals round each vertex, then scales each sum to unit length. Any normals set
// before are replaced, and positions and triangles must be in place first.
void Mesh::RecalculateNormals() {
  std::vector<Vector3> normals(vertices_.size(), Vector3(0.0f));
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    // Triangles naming a missing vertex are skipped here, so this can run on a mesh that IsValid
    // would reject.
    if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
    // Unnormalised: larger triangles weigh more in the shared vertex's normal.
    const Vector3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  for (Vector3& n : normals) {
    const float length = glm::length(n);
    // A vertex in no triangle, or only in ones without area, has a sum near zero; it gets up
    // instead of a division by zero.
    n = length > 1e-8f ? n / length : kUp;
  }
  normals_ = std::move(normals);
  Touch();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  Vector3 low = vertices_.front(), high = vertices_.front();
  for (const Vector3& v : vertices_) {
    low = glm::min(low, v);
    high = glm::max(high, v);
  }
  // With x running from -1 to 3, the centre is 1 and the extent 2.
  bounds_.center = (low + high) * 0.5f;
  bounds_.extents = (high - low) * 0.5f;
}

bool Mesh::IsValid() const {
  const size_t n = vertices_.size();
  // An empty stream counts as absent and passes.
  auto fits = [n](size_t size) { return size == 0 || size == n; };
  if (!fits(normals_.size()) || !fits(uv_.size()) || !fits(colors_.size()) || !fits(boneWeights_.size())) return false;
  if (triangles_.size() % 3 != 0) return false;
  return std::all_of(triangles_.begin(), triangles_.end(), [n](uint32_t index) { return index < n; });
}

}  // namespace engine
