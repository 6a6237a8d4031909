#pragma once
// Lets the weapon model trail behind a swipe: a moving first touch pushes it against the swipe,
// within `maxAmount`, and it eases back to rest when the finger stops or lifts.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class WeaponSway : public engine::Component {
 public:
  float amount = 0.02f;     // metres per 100 pixels of swipe
  float maxAmount = 0.03f;  // metres, per axis
  float smooth = 3.0f;      // fraction of the remaining distance per second
  engine::Vector3 initialPosition{0.0f};

  void Start() override;
  void Update() override;
  void ApplyTouchSway();
};

}  // namespace game
