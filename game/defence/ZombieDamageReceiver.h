#pragma once
// Sits on a zombie's hit objects and forwards the bullets' "TakeDamage" message to whichever controller
// the zombie has. The message carries the bullet's damage as a float; it becomes the controller's whole
// health points by rounding to the nearest, halves away from zero (40.0 -> 40, 12.5 -> 13, 0.4 -> 0).
//
// A bullet's message climbs from the object it hit up through its parents and reaches every receiver on
// the way. So that one hit costs health once, only the topmost receiver of a controller on that path
// forwards it; the ones below it stay silent.

#include "engine/core/Component.h"

namespace game {

class ZombieAgent;
class ZombieController;
class ZombieControllerLegacyAnim;

class ZombieDamageReceiver : public engine::Component {
 public:
  bool usLegacyAnim = false;
  ZombieController* zombieController = nullptr;
  ZombieControllerLegacyAnim* zombieLegacyController = nullptr;

  void Awake() override;
  void TakeDamage(int damage);
  // The hit message of a bullet.
  void OnTakeDamageMessage(float damage);
  static int HealthPointsOf(float bulletDamage);

 private:
  ZombieAgent* Controller() const;
  // Another receiver of the same controller sits above this one.
  bool CoveredFromAbove() const;
};

}  // namespace game
