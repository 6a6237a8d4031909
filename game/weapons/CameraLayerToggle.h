#pragma once
// Shows or hides the first-person hands by switching their layer in the main camera's culling mask;
// every other layer bit is left as it is.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Camera;
}

namespace game {

class CameraLayerToggle : public engine::Component {
 public:
  engine::Camera* mainCamera = nullptr;  // the main camera unless set
  std::string handsLayerName = "Hands";
  int32_t handsLayerMask = 0;  // the single bit of that layer; a name that is no layer selects bit 31

  void Start() override;

  void ShowHands();
  void HideHands();
};

}  // namespace game
