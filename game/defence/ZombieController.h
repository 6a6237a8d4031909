#pragma once
// A zombie animated by a state machine: "IsRunning"/"IsWalking" while it moves, "AttackIndex" and the
// trigger "Attack" for each blow, the trigger "Hit" to flinch, and at death the state "Death" with
// "DieIndex" and the trigger "Die". Clip lengths are read from the animator's controller by name.

#include <string_view>

#include "game/defence/ZombieAgent.h"

namespace engine {
class Animator;
}

namespace game {

class ZombieController : public ZombieAgent {
 public:
  static constexpr float kMissingClipSeconds = 1.0f;

  engine::Animator* animator = nullptr;

  void Awake() override;
  // Sent by the end of the hit animation: the flinch is over before its two seconds.
  void OnHitReactionEnd();

 protected:
  void ShowMoving() override;
  void ShowStanding() override;
  float PlayAttack() override;
  float PlayHitReaction() override;
  float PlayDeath() override;
  void ReturnToPool() override;

 private:
  // Seconds of the controller's clip of that name; kMissingClipSeconds when there is none.
  float ClipLength(std::string_view name) const;
};

}  // namespace game
