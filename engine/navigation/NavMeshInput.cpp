/*
 * Flattens triangles and boxes into the plain number arrays that the mesh builder reads. A
 * walkable box becomes twelve outward-facing triangles, an obstacle box a convex ground outline
 * with a height range, and both start from the same eight world-space corners. The Add methods
 * append, so the geometry of many objects can gather in one input.
 */
#include "engine/navigation/NavMeshInput.h"

#include <algorithm>

namespace engine {
namespace {

// Corner cycles of the six faces (see BoxCornersInWorld for the numbering).
constexpr int kBoxFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};

// Positive when o, a, b turn counter-clockwise and zero when they lie on a line: (0,0), (1,0),
// (1,1) gives 1.
float Cross2D(const Vector2& o, const Vector2& a, const Vector2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex hull of points on the ground plane (x, z), counter-clockwise, by the monotone chain.
std::vector<Vector2> ConvexHull(std::vector<Vector2> points) {
  // The chain relies on this order; equal points end up next to each other and are dropped as zero
  // turns.
  std::sort(points.begin(), points.end(),
            [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Vector2> hull(points.size() * 2);
  size_t count = 0;
  for (const Vector2& point : points) {
    while (count >= 2 && Cross2D(hull[count - 2], hull[count - 1], point) <= 0.0f) --count;
    hull[count++] = point;
  }
  // Keeps the second pass from popping the end of the lower chain, where the upper chain begins.
  const size_t lowerCount = count + 1;
  for (size_t i = points.size() - 1; i-- > 0;) {
    while (count >= lowerCount && Cross2D(hull[count - 2], hull[count - 1], points[i]) <= 0.0f) --count;
    hull[count++] = points[i];
  }
  // The upper chain ends on the starting point again, so that repeat is cut off. Points all on one
  // line leave two corners, which AddObstacleBox rejects.
  hull.resize(count > 1 ? count - 1 : count);
  return hull;
}

}  // namespace

std::array<Vector3, 8> BoxCornersInWorld(const Matrix4& toWorld, const Vector3& center, const Vector3& size) {
  std::array<Vector3, 8> corners;
  const Vector3 half = size * 0.5f;
  for (int i = 0; i < 8; ++i) {
    const Vector3 local{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
    corners[i] = Vector3(toWorld * Vector4(center + local, 1.0f));
  }
  return corners;
}

void NavMeshInput::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
  // Must be read before the vertices are appended, or the indices would point past the new
  // triangle.
  const int first = vertexCount();
  for (const Vector3& v : {a, b, c}) vertices.insert(vertices.end(), {v.x, v.y, v.z});
  triangles.insert(triangles.end(), {first, first + 1, first + 2});
}

void NavMeshInput::AddBox(const Matrix4& toWorld, const Vector3& center, const Vector3& size) {
  const std::array<Vector3, 8> corners = BoxCornersInWorld(toWorld, center, size);
  const Vector3 boxCenter = Vector3(toWorld * Vector4(center, 1.0f));
  for (const auto& face : kBoxFaces) {
    const Vector3& a = corners[face[0]];
    const Vector3& b = corners[face[1]];
    const Vector3& c = corners[face[2]];
    const Vector3& d = corners[face[3]];
    // Wind each face so that its normal points away from the box, whatever the transform's handedness.
    const Vector3 outward = (a + b + c + d) * 0.25f - boxCenter;
    // Both branches split the face along a to c and differ only in direction. On the top face of
    // an untransformed box the listed order gives a normal pointing down, so the second branch is
    // taken.
    if (glm::dot(glm::cross(b - a, c - a), outward) >= 0.0f) {
      AddTriangle(a, b, c);
      AddTriangle(a, c, d);
    } else {
      AddTriangle(a, c, b);
      AddTriangle(a, d, c);
    }
  }
}

void NavMeshInput::AddObstacleBox(const Matrix4& toWorld, const Vector3& center, const Vector3& size) {
  const std::array<Vector3, 8> corners = BoxCornersInWorld(toWorld, center, size);
  std::vector<Vector2> ground;
  ObstacleFootprint footprint;
  footprint.minY = corners[0].y;
  footprint.maxY = corners[0].y;
  for (const Vector3& corner : corners) {
    // The hull works in two dimensions, so z travels as the point's y and is put back as z in the
    // outline.
    ground.emplace_back(corner.x, corner.z);
    footprint.minY = std::min(footprint.minY, corner.y);
    footprint.maxY = std::max(footprint.maxY, corner.y);
  }
  const std::vector<Vector2> hull = ConvexHull(std::move(ground));
  if (hull.size() < 3) return;  // a box with no extent on the ground covers nothing
  for (const Vector2& point : hull)
    footprint.outline.insert(footprint.outline.end(), {point.x, footprint.minY, point.y});
  obstacles.push_back(std::move(footprint));
}

}  // namespace engine
