#pragma once
// Follows the point of the scene under the pointer, and puts the masked meshes it is given in the
// scanner's masked drawing queue.

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class MaskObject : public engine::Component {
 public:
  static constexpr int kMaskedQueue = 3002;

  std::vector<engine::GameObject*> ObjMasked;

  void Start() override;
  void Update() override;
};

}  // namespace game
