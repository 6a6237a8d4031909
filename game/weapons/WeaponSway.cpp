/*
 * Each frame picks a target around the rest position recorded in Start and moves the weapon part
 * of the way there.
 */
#include "game/weapons/WeaponSway.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace game {

void WeaponSway::Start() { initialPosition = transform().localPosition(); }

void WeaponSway::Update() { ApplyTouchSway(); }

void WeaponSway::ApplyTouchSway() {
  engine::Vector3 target = initialPosition;
  if (engine::Input::touchCount() > 0) {
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Moved) {
      const float scale = amount * 0.01f;
      // A 200 pixel swipe asks for 0.04 m at the default amount and is held to 0.03.
      target.x += std::clamp(-touch.deltaPosition.x * scale, -maxAmount, maxAmount);
      target.y += std::clamp(-touch.deltaPosition.y * scale, -maxAmount, maxAmount);
    }
  }
  const engine::Vector3 position = transform().localPosition();
  // Capped at 1 so a long frame lands on the target instead of overshooting.
  const float step = std::clamp(engine::Time::deltaTime() * smooth, 0.0f, 1.0f);
  transform().SetLocalPosition(position + (target - position) * step);
}

}  // namespace game
