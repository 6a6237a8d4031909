/*
 * Flags the walkable set as changed when switched on or off, and writes its box or triangles into
 * the input when the navigation system gathers it. Broken triangle data does not stop a build: the
 * usable triangles go in and the rest is reported.
 */
#include "engine/navigation/NavMeshSurface.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshInput.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {

void NavMeshSurface::OnEnable() { Engine::Current().GetOrAddSystem<NavigationSystem>().MarkWalkableSetChanged(); }

void NavMeshSurface::OnDisable() { Engine::Current().GetOrAddSystem<NavigationSystem>().MarkWalkableSetChanged(); }

void NavMeshSurface::AppendTo(NavMeshInput& input) const {
  const Matrix4& toWorld = transform().localToWorldMatrix();
  if (shape == Shape::Box) {
    input.AddBox(toWorld, center, size);
    return;
  }
  // A mirroring transform turns the winding over; undo that so the walkable side stays up.
  const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0.0f;
  // Signed, so that the range check below compares int with int.
  const int count = static_cast<int>(vertices.size());
  int skipped = 0;
  // Adding to i instead of subtracting from the size keeps an empty list from wrapping round. With
  // 7 indices it takes the triples at 0 and 3 and leaves one index over.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
      ++skipped;
      continue;
    }
    const Vector3 pa = Vector3(toWorld * Vector4(vertices[a], 1.0f));
    const Vector3 pb = Vector3(toWorld * Vector4(vertices[b], 1.0f));
    const Vector3 pc = Vector3(toWorld * Vector4(vertices[c], 1.0f));
    // Swapping two corners reverses the winding, which cancels a mirroring scale such as (-1, 1,
    // 1).
    if (mirrored) {
      input.AddTriangle(pa, pc, pb);
    } else {
      input.AddTriangle(pa, pb, pc);
    }
  }
  // Counted first and logged once, so a badly broken list does not flood the log.
  if (skipped > 0) {
    Log::Warning("Walkable surface '{}': skipped {} triangles with vertex indices out of range", gameObject().name(),
                 skipped);
  }
  if (indices.size() % 3 != 0) {
    Log::Warning("Walkable surface '{}': {} trailing indices do not make a triangle and were ignored",
                 gameObject().name(), indices.size() % 3);
  }
}

}  // namespace engine
