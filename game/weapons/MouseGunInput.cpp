/*
 * Polls mouse and gamepad once per frame and passes them to the gun as fire, optics and reload
 * calls. Firing is latched at the press, so dragging onto a control later does not stop it. All
 * optics changes go through SetOptics, which needs a gun; its callers check for one first.
 */
#include "game/weapons/MouseGunInput.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/weapons/UniversalGun.h"

namespace game {
namespace {

constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;

bool MouseOverControl() {
  const engine::ui::EventSystem* events = engine::ui::EventSystem::current();
  return events != nullptr && events->Raycast(engine::Input::mousePosition()) != nullptr;
}

}  // namespace

void MouseGunInput::Update() {
  if (gun == nullptr) return;
  // A press on a control belongs to the control (the fire button fires by itself).
  if (engine::Input::GetMouseButtonDown(kLeftButton)) isFiring = !MouseOverControl();
  if (!engine::Input::GetMouseButton(kLeftButton)) isFiring = false;
  if (isFiring || engine::Input::GetKey(engine::KeyCode::GamepadRightTrigger)) gun->Fire();

  if (engine::Input::GetMouseButtonDown(kRightButton)) SetOptics(true);
  if (engine::Input::GetMouseButtonUp(kRightButton)) SetOptics(false);
  if (engine::Input::GetKeyDown(engine::KeyCode::GamepadLeftTrigger)) {
    aimingWithTrigger = true;
    SetOptics(true);
  }
  // The flag ties the release to a press seen here; after OnDisable has cleared it, a late release
  // changes nothing.
  if (engine::Input::GetKeyUp(engine::KeyCode::GamepadLeftTrigger) && aimingWithTrigger) {
    aimingWithTrigger = false;
    SetOptics(false);
  }

  if (engine::Input::GetKeyDown(engine::KeyCode::GamepadX)) gun->Reload();
}

void MouseGunInput::OnDisable() {
  isFiring = false;
  aimingWithTrigger = false;
  if (gun != nullptr && gun->inScope) SetOptics(false);
}

void MouseGunInput::SetOptics(bool on) {
  if (on) {
    gun->ShowOptics();
  } else {
    gun->HideOptics();
  }
  // The overlay follows the state the gun reports after the call, not the one asked for.
  if (opticsOverlay != nullptr) opticsOverlay->SetActive(gun->inScope);
}

}  // namespace game
