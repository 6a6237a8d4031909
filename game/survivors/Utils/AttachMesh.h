#pragma once
// Puts one clothing mesh on the skeleton of its own object's skinned mesh: when it starts it takes
// that renderer's bone list, copies the `shirt` template, gives the copy's renderer those bones and
// `rootBone`, and makes the copy a child of this object where it stands.

#include <vector>

#include "engine/core/Component.h"

namespace engine {
struct Prefab;
class Transform;
}  // namespace engine

namespace game {

class AttachMesh : public engine::Component {
 public:
  const engine::Prefab* shirt = nullptr;  // a template carrying a skinned mesh renderer
  std::vector<engine::Transform*> bones;
  engine::Transform* rootBone = nullptr;

  void Start() override;
  void AttachClothes();
};

}  // namespace game
