#pragma once
// The health of the barrier that shields the safe zone during an attack. Zombie blows lower it; at zero
// the barrier is breached: its sections vanish, the zombies stream to a point behind it and the
// game-over screen opens. A won wave opens one of three end screens, each of which restores full health.
//
// Breach and victory exclude each other: after a breach no end screen of a won wave opens. Each end
// screen's button acts once, hides its panel, and reports the shooting stage seen when it opened.

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

namespace game {

class ZombieAttackManager;
class ZombiePoolManager;

class SafeZoneManager : public engine::Component {
 public:
  static constexpr float kUnlockTitleSeconds = 0.5f;

  float maxHealth = 100.0f;
  float currentHealth = 100.0f;  // within 0 and maxHealth
  engine::ui::Image* healthBarFill = nullptr;
  engine::GameObject* gameOverUI = nullptr;
  engine::GameObject* shootingUI = nullptr;
  engine::GameObject* zoneSecuredUI = nullptr;
  engine::GameObject* waveCompletedUI = nullptr;
  engine::GameObject* UnlockUI = nullptr;
  engine::GameObject* UnlockTitleUI = nullptr;
  std::vector<engine::GameObject*> barrierObjects;
  engine::Transform* newZombieTarget = nullptr;
  ZombiePoolManager* zombiePool = nullptr;
  bool isZoneBreached = false;
  engine::GameObject* damageEffectImage = nullptr;

  // The end screens' buttons and whom they report to; optional.
  engine::ui::Button* gameOverButton = nullptr;
  engine::ui::Button* zoneSecuredButton = nullptr;
  engine::ui::Button* waveCompletedButton = nullptr;
  engine::ui::Button* unlockButton = nullptr;
  ZombieAttackManager* attackManager = nullptr;

  void Start() override;

  void TakeDamage(float damage);
  void ResetZone();
  void ShowZoneSecuredScreen();
  void ShowZoneWaveCompletedScreen();
  void ShowUnlcokUI();

  // What the buttons do; each acts once per opening of its screen.
  void OnGameOverPressed();
  void OnZoneSecuredPressed();
  void OnWaveCompletedPressed();
  void OnUnlockPressed();

  // The shooting stage recorded when the latest wave-completed or unlock screen opened.
  int stageWhenShown() const { return stageWhenShown_; }

 private:
  enum class Screen { None, GameOver, ZoneSecured, WaveCompleted, Unlock };

  void RedrawBar();
  void Breach();
  void ShowWonScreen(engine::GameObject* panel, Screen screen);
  void SetBarrierShown(bool shown);
  // True once for the screen that is open; hides its panel.
  bool TakePress(Screen screen, engine::GameObject* panel);
  void WireButtons();
  engine::Sequence UnlockSequence();

  Screen openScreen_ = Screen::None;
  int stageWhenShown_ = 0;
  bool unlockRunning_ = false;
};

}  // namespace game
