#pragma once
// A box in its object's space that is cut out of the walkable ground when the navigation mesh is built.
// Walkable ground under the box, and under it by less than an agent's height, is removed too.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct NavMeshInput;

class NavMeshObstacle : public Component {
 public:
  // Metres, in the object's space.
  Vector3 center{0.0f};
  Vector3 size{1.0f};

  // Switching an obstacle on or off changes the walkable set; the mesh is rebuilt on the next frame.
  void OnEnable() override;
  void OnDisable() override;

  void AppendTo(NavMeshInput& input) const;
};

}  // namespace engine
