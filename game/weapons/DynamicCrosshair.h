#pragma once
// The crosshair's four arms: wide while the gun is shooting, narrow while the optics are shown,
// easing towards the wanted spread every frame.

#include "engine/core/Component.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class UniversalGun;

class DynamicCrosshair : public engine::Component {
 public:
  engine::ui::RectTransform* top = nullptr;
  engine::ui::RectTransform* bottom = nullptr;
  engine::ui::RectTransform* left = nullptr;
  engine::ui::RectTransform* right = nullptr;
  float maxSpread = 60.0f;   // interface units, while shooting
  float minSpread = 10.0f;   // at rest
  float aimSpread = 5.0f;    // with the optics shown
  float spreadSpeed = 8.0f;  // fraction of the remaining distance per second
  UniversalGun* gunScript = nullptr;
  float currentSpread = 0.0f;

  void Update() override;
  // Places the arms `spread` units from the centre.
  void UpdateCrosshair(float spread);
};

}  // namespace game
