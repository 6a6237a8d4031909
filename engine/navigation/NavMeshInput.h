#pragma once
// What a navigation mesh is built from: walkable triangles and obstacle footprints, in world space.

#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// An area cut out of the walkable ground: a convex outline on the ground plane (x and z; y is
// ignored) extruded from minY to maxY.
struct ObstacleFootprint {
  std::vector<float> outline;  // x, y, z per corner, in order round the outline
  float minY = 0.0f;
  float maxY = 0.0f;
};

struct NavMeshInput {
  std::vector<float> vertices;  // x, y, z per vertex, metres
  std::vector<int> triangles;   // three vertex indices each, counter-clockwise seen from the walkable side
  std::vector<ObstacleFootprint> obstacles;

  int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
  int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
  void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
  // The six faces of a box given in an object's space, each facing outwards.
  void AddBox(const Matrix4& toWorld, const Vector3& center, const Vector3& size);
  // The footprint of a box given in an object's space: the outline of its shadow seen from above.
  void AddObstacleBox(const Matrix4& toWorld, const Vector3& center, const Vector3& size);
};

// The eight corners of a box in an object's space, in world space; corner i has +x when bit 0 is
// set, +y for bit 1 and +z for bit 2.
std::array<Vector3, 8> BoxCornersInWorld(const Matrix4& toWorld, const Vector3& center, const Vector3& size);

}  // namespace engine
