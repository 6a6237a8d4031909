/*
 * Latches presses between pointer events and turns the held state into one Fire call per frame,
 * provided a gun is set.
 */
#include "game/weapons/GunFireUI.h"

#include "game/weapons/UniversalGun.h"

namespace game {

void GunFireUI::OnPointerDown(const engine::ui::PointerEvent& event) {
  (void)event;
  isFiring = true;
}

void GunFireUI::OnPointerUp(const engine::ui::PointerEvent& event) {
  (void)event;
  isFiring = false;
}

void GunFireUI::Update() {
  if (isFiring && gun != nullptr) gun->Fire();
}

void GunFireUI::OnDisable() { isFiring = false; }

}  // namespace game
