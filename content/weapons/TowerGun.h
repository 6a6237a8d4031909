#pragma once
// The tower player's rifle and its shooting controls. The rifle sits under the weapon root (shown at
// each attack): arms and a low-poly rifle on the "Weapon" layer (the booth's "Hands" layer is hidden
// in the tower), the muzzle carrying the gun with its flash light, muzzle sprite, smoke, case port
// and the "Fire", "Reload" and "Idle" clips. The interface is the crosshair, the optics overlay, the
// fire, reload (R) and aim buttons and the ammo count.

namespace engine {
class Animation;
class GameObject;
class Transform;
class VirtualCamera;
class World;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace content::sound {
class SoundEffects;
}

namespace game {
class DynamicCrosshair;
class GunFireUI;
class MouseGunInput;
class UniversalGun;
class WeaponSway;
}  // namespace game

namespace content {

struct TowerGun {
  engine::GameObject* weaponRoot = nullptr;  // "WeaponRoot", built switched off
  engine::GameObject* rifle = nullptr;       // the model the sway moves
  game::UniversalGun* gun = nullptr;         // on "Muzzle"
  game::WeaponSway* sway = nullptr;
  engine::Animation* animation = nullptr;
};

// Builds the rifle under `camera` (the tower camera's transform). `vcam` may be null (no shake).
// Call it inside a build. The scene needs the object cache of AddWeaponCaches for bullets and cases.
TowerGun BuildTowerGun(engine::World& world, engine::Transform& camera, const content::sound::SoundEffects& sounds,
                       engine::VirtualCamera* vcam);

struct GunControls {
  engine::GameObject* root = nullptr;  // "ShootingUI", built switched off
  game::GunFireUI* fireButton = nullptr;
  game::MouseGunInput* mouse = nullptr;  // left button fires over the world, right button aims
  engine::ui::Button* reloadButton = nullptr;
  engine::ui::Button* aimButton = nullptr;
  game::DynamicCrosshair* crosshair = nullptr;
  engine::ui::Image* optics = nullptr;  // the scope overlay, shown while aiming
  engine::ui::Text* ammo = nullptr;
};

// Builds the shooting interface under `canvas` (a screen canvas at 1920 x 1080 reference pixels) and
// wires it to `gun`. Call it inside a build.
GunControls BuildGunControls(engine::Transform& canvas, game::UniversalGun& gun);

}  // namespace content
