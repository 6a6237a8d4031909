#pragma once
// The on-screen fire button: while a touch that went down on it is held, the gun is asked to fire
// once per frame.

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace game {

class UniversalGun;

class GunFireUI : public engine::Component, public engine::ui::PointerHandler {
 public:
  UniversalGun* gun = nullptr;
  bool isFiring = false;

  void OnPointerDown(const engine::ui::PointerEvent& event) override;
  void OnPointerUp(const engine::ui::PointerEvent& event) override;
  void Update() override;
  // A hidden button hears no touch-up; the trigger must not stay down behind it.
  void OnDisable() override;
};

}  // namespace game
