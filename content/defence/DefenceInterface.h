#pragma once
// The defence's interface on a screen canvas of its own: the barrier's health bar, the red blow flash,
// the wave display and the kill banner, and the four end screens (zone secured, wave completed,
// scanning unlocked with its title, game over), each a panel with one button. Building it wires every
// element into the safe zone, the pool and the wave display; the panels start hidden.

namespace engine {
class GameObject;
class World;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {
class SafeZoneManager;
class ZombiePoolManager;
class ZombieWaveUI;
}  // namespace game

namespace content {

struct DefenceInterface {
  engine::GameObject* canvas = nullptr;
  engine::GameObject* healthBar = nullptr;  // the bar's frame, shown during an attack
  game::ZombieWaveUI* waveUI = nullptr;
};

DefenceInterface BuildDefenceInterface(engine::World& world, game::SafeZoneManager& safeZone,
                                       game::ZombiePoolManager& pool);

}  // namespace content
