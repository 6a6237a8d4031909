#pragma once
// Opens the survivor's clothing around the point where the visual scanner's aim meets it, so the skin
// and its decals show through: publishes that point and a radius as global shader values.

#include "engine/core/Component.h"
#include "engine/core/Layers.h"

namespace engine {
class Transform;
}

namespace game {

class ScannerRaycastWorldMask : public engine::Component {
 public:
  engine::Transform* rayOrigin = nullptr;
  float maxDistance = 10.0f;  // metres
  engine::LayerMaskBits clothesLayer = 0;
  float scanRadius = 0.3f;  // metres around the point

  void Update() override;
  void OnDisable() override;
};

}  // namespace game
