#pragma once
// The attack orchestration, still to be completed: the alarm, the engage, the tower and the return.
// Only what the run controller and the safe zone's end screens call is declared so far; the scene's
// attack director derives from it and answers them.

#include "engine/core/Component.h"

namespace game {

class ZombieAttackManager : public engine::Component {
 public:
  // The run controller's call after a successful chance roll, and its forced attack.
  virtual void TriggerZombieAttack() = 0;
  // The game-over screen's button.
  virtual void OnGameOver() = 0;
  // The zone-secured screen's button (an attack won during a scanning run).
  virtual void OnGameSuccess() = 0;
  // The wave-completed and unlock screens' button. `stageWhenShown` is the shooting stage (0 first
  // wave, 1 second) at the moment the screen opened, so a late or repeated press cannot take another
  // branch than the one the player saw.
  virtual void OnWaveSuccess(int stageWhenShown) = 0;
};

}  // namespace game
