#pragma once
// Mouse and gamepad controls of the gun on the desktop: the left button fires while held, when it went
// down over the world rather than over a control; the right button aims through the optics while held.
// On a gamepad the right trigger fires, the left trigger aims through the optics and X reloads.

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class UniversalGun;

class MouseGunInput : public engine::Component {
 public:
  UniversalGun* gun = nullptr;
  engine::GameObject* opticsOverlay = nullptr;  // shown while aiming; may be absent
  bool isFiring = false;                        // the left button went down over the world and is still held
  bool aimingWithTrigger = false;               // the left trigger holds the optics up

  void Update() override;
  void OnDisable() override;

 private:
  void SetOptics(bool on);
};

}  // namespace game
