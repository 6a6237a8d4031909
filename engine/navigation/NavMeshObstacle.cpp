/*
 * Switching only raises a flag; the box is read when the system gathers its input, so its
 * transform, center and size of that moment count.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshInput.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {

void NavMeshObstacle::OnEnable() { Engine::Current().GetOrAddSystem<NavigationSystem>().MarkWalkableSetChanged(); }

void NavMeshObstacle::OnDisable() { Engine::Current().GetOrAddSystem<NavigationSystem>().MarkWalkableSetChanged(); }

void NavMeshObstacle::AppendTo(NavMeshInput& input) const {
  input.AddObstacleBox(transform().localToWorldMatrix(), center, size);
}

}  // namespace engine
