#pragma once
// Follows the point of the scene under the pointer, and puts the masked meshes it is given in the
// scanner's masked drawing queue, drawn by the masked program.

#include <vector>

#include "engine/core/Component.h"
#include "game/inspection/ScannerShaders.h"

namespace engine {
class GameObject;
}

namespace game {

class MaskObject : public engine::Component {
 public:
  static constexpr int kMaskedQueue = ScannerShaders::kMaskedQueue;

  std::vector<engine::GameObject*> ObjMasked;

  void Start() override;
  void Update() override;
};

}  // namespace game
