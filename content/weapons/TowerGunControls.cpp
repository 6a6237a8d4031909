// The shooting interface: the crosshair in the middle, the optics overlay, the fire button low on the
// right, reload (also the R key) and aim above it, and the rounds in the clip. On the desktop the left
// mouse button held over the world fires too, and the right one aims while held.

#include "content/presentation/UiElements.h"
#include "content/weapons/TowerGun.h"
#include "engine/core/World.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/weapons/ButtonKeyboard.h"
#include "game/weapons/DynamicCrosshair.h"
#include "game/weapons/GunFireUI.h"
#include "game/weapons/MouseGunInput.h"
#include "game/weapons/UniversalGun.h"

namespace content {
namespace {

using ui_elements::At;
using ui_elements::Fill;

// A control's face that takes touches, placed from the lower-right corner of the screen.
engine::GameObject& Face(engine::Transform& parent, const char* name, engine::Vector2 position, float size,
                         const char* label) {
  engine::ui::Image& face =
      ui_elements::Panel(name, parent, At({1.0f, 0.0f}, position, {size, size}), {0.1f, 0.1f, 0.1f, 0.55f});
  face.raycastTarget = true;
  ui_elements::Label("Label", face.transform(), Fill(), label, 30, engine::ui::TextAnchor::MiddleCenter);
  return face.gameObject();
}

engine::ui::Button& RoundButton(engine::Transform& parent, const char* name, engine::Vector2 position, float size,
                                const char* label) {
  return Face(parent, name, position, size, label).AddComponent<engine::ui::Button>();
}

engine::ui::RectTransform* Arm(engine::Transform& parent, const char* name, engine::Vector2 position,
                               engine::Vector2 size) {
  const engine::ui::Color white{1.0f, 1.0f, 1.0f, 0.9f};
  return ui_elements::Panel(name, parent, At({0.5f, 0.5f}, position, size), white)
      .gameObject()
      .GetComponent<engine::ui::RectTransform>();
}

game::DynamicCrosshair& BuildCrosshair(engine::Transform& parent, game::UniversalGun& gun) {
  engine::GameObject& root = ui_elements::Element("Crosshair", parent, At({0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}));
  auto& crosshair = root.AddComponent<game::DynamicCrosshair>();
  // The arms start at the rest spread; the crosshair moves them from there.
  crosshair.top = Arm(root.transform(), "Top", {0.0f, 10.0f}, {4.0f, 18.0f});
  crosshair.bottom = Arm(root.transform(), "Bottom", {0.0f, -10.0f}, {4.0f, 18.0f});
  crosshair.left = Arm(root.transform(), "Left", {-10.0f, 0.0f}, {18.0f, 4.0f});
  crosshair.right = Arm(root.transform(), "Right", {10.0f, 0.0f}, {18.0f, 4.0f});
  crosshair.gunScript = &gun;
  return crosshair;
}

}  // namespace

GunControls BuildGunControls(engine::Transform& canvas, game::UniversalGun& gun) {
  GunControls out;
  out.root = &ui_elements::Element("ShootingUI", canvas, Fill());
  engine::Transform& root = out.root->transform();

  out.optics = &ui_elements::Panel("Optics", root, Fill(), {0.0f, 0.0f, 0.0f, 0.35f});
  out.optics->gameObject().SetActive(false);
  out.crosshair = &BuildCrosshair(root, gun);

  // Held, not clicked: the fire button hears the touch itself, not through a button.
  out.fireButton = &Face(root, "FireButton", {-180.0f, 160.0f}, 220.0f, "FIRE").AddComponent<game::GunFireUI>();
  out.fireButton->gun = &gun;

  out.mouse = &out.root->AddComponent<game::MouseGunInput>();
  out.mouse->gun = &gun;
  out.mouse->opticsOverlay = &out.optics->gameObject();

  out.reloadButton = &RoundButton(root, "ReloadButton", {-380.0f, 120.0f}, 130.0f, "R");
  out.reloadButton->onClick.AddListener([&gun] { gun.Reload(); });
  auto& key = out.reloadButton->gameObject().AddComponent<game::ButtonKeyboard>();
  key.uiButton = out.reloadButton;
  key.triggerKey = engine::KeyCode::R;

  out.aimButton = &RoundButton(root, "AimButton", {-180.0f, 420.0f}, 130.0f, "AIM");
  engine::ui::Image* optics = out.optics;
  out.aimButton->onClick.AddListener([&gun, optics] {
    if (gun.inScope) {
      gun.HideOptics();
    } else {
      gun.ShowOptics();
    }
    optics->gameObject().SetActive(gun.inScope);
  });

  out.ammo = &ui_elements::Label("Ammo", root, At({1.0f, 0.0f}, {-420.0f, 260.0f}, {160.0f, 60.0f}), "30", 44,
                                 engine::ui::TextAnchor::MiddleRight);
  gun.bulletText = out.ammo;

  out.root->SetActive(false);
  return out;
}

}  // namespace content
