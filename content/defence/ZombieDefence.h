#pragma once
// The zombie defence of the gameplay scene, in one call: the zombie pool with its templates and the
// boss, the safe zone on the barrier, the defence interface, the weapon caches, the tower player with
// its camera, look and rifle, the attack's alert (red overlay, alert popup with the engage button,
// protect popup), its sounds (alarm, attack voice-over, the warning horn) and the attack director
// wired to all of it and to the booth's player, view, black fade and loudspeaker.
//
// The scene's run controller (the one the survivor line carries), when there is one, is wired both
// ways: its zombieAttackManager, towerPlayer, towerCamera and groundPlayerPositon, the director's
// gameManager and rankManager, and the waves' scanning wave number. The scanning interface the attack
// hides (uiElementsToDisable) is the scene's to list.

#include "content/weapons/TowerGun.h"

namespace engine {
class AudioSource;
class GameObject;
class Transform;
class World;
namespace ui {
class Button;
class CanvasGroup;
}  // namespace ui
}  // namespace engine

namespace game {
class SafeZoneManager;
class Spawner;
class ZombieAttackManager;
class ZombiePoolManager;
}  // namespace game

namespace content {

struct CheckpointWorld;

struct AttackAlert {
  engine::GameObject* canvas = nullptr;
  engine::ui::CanvasGroup* redAlert = nullptr;  // the red overlay, hidden until an attack
  engine::GameObject* attackPopup = nullptr;    // with the engage button
  engine::ui::Button* engageButton = nullptr;   // labelled "ENGAGE"
  engine::GameObject* protectPopup = nullptr;   // its animator has the bool "Active"
};

struct ZombieDefence {
  game::ZombieAttackManager* attackManager = nullptr;
  game::ZombiePoolManager* pool = nullptr;
  game::SafeZoneManager* safeZone = nullptr;
  game::Spawner* spawner = nullptr;
  engine::GameObject* towerPlayer = nullptr;            // at the tower's shooting position, hidden until engage
  engine::GameObject* towerCamera = nullptr;            // its view, under the tower player
  engine::Transform* groundShootingPosition = nullptr;  // where the second shooting wave is fought from
  engine::GameObject* FPSCamera = nullptr;              // the booth's view, on from the start
  TowerGun rifle;
  GunControls controls;
  AttackAlert alert;
  engine::AudioSource* alarm = nullptr;
  engine::AudioSource* voiceOver = nullptr;
  engine::AudioSource* warning = nullptr;
};

// Builds the defence under `parent`. Call it inside the gameplay scene's build, after the world, the
// player's look and the presentation overlay (the black fade and the loudspeaker are found there).
ZombieDefence BuildZombieDefence(engine::World& world, const CheckpointWorld& places, engine::Transform* parent);

// The alert's interface alone, on a canvas of its own (for the defence and its tests).
AttackAlert BuildAttackAlert(engine::World& world);

}  // namespace content
