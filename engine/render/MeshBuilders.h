#pragma once
// Procedural meshes for low-poly content: each is centred on the origin, with normals and texture
// coordinates, in metres. Segment counts below their minimum are raised to it.

#include <span>
#include <string>

#include "engine/render/Mesh.h"

namespace engine::MeshBuilders {

// A box of `size` (full lengths on X, Y, Z); each face has its own four vertices.
MeshPtr Box(const Vector3& size);
// A flat rectangle in the XZ plane facing +Y, `width` along X and `depth` along Z.
MeshPtr Plane(float width, float depth);
// An upright cylinder along Y with caps; at least 3 segments.
MeshPtr Cylinder(float radius, float height, int segments = 16);
// A UV sphere; at least 3 segments around and 2 rings from pole to pole.
MeshPtr Sphere(float radius, int segments = 16, int rings = 12);
// An upright capsule along Y; `height` is the full height including both caps (at least 2 × radius).
MeshPtr Capsule(float radius, float height, int segments = 16, int rings = 8);

// One mesh placed into a merged mesh.
struct MergePart {
  const Mesh* mesh = nullptr;
  Matrix4 transform{1.0f};
  // Written into the merged mesh's colour stream for this part's vertices when the part has none.
  Color color = Color::White();
};
// Joins the parts into one mesh. Parts without a mesh are skipped. The merged mesh has a colour stream
// when any part has colours or a non-white colour, and uv / bone weights only when every part has them.
MeshPtr Merge(std::span<const MergePart> parts, std::string name = "Merged");

}  // namespace engine::MeshBuilders
