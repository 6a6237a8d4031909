#pragma once
// Marks its object's geometry as walkable ground for the navigation mesh: a box or a list of triangles
// in the object's space, placed by the object's transform when the mesh is built.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct NavMeshInput;

class NavMeshSurface : public Component {
 public:
  enum class Shape { Box, Triangles };

  Shape shape = Shape::Box;
  // Box: the top face is the walkable ground; the sides block. Metres, in the object's space.
  Vector3 center{0.0f};
  Vector3 size{1.0f};
  // Triangles: three indices into `vertices` each, wound counter-clockwise seen from the walkable side.
  std::vector<Vector3> vertices;
  std::vector<int> indices;

  // Switching a surface on or off changes the walkable set; the mesh is rebuilt on the next frame.
  void OnEnable() override;
  void OnDisable() override;

  // Adds the surface in world space. Triangles with an index out of range are skipped with a warning.
  void AppendTo(NavMeshInput& input) const;
};

}  // namespace engine
