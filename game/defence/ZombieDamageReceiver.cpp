/*
 * Passes bullet damage from a hit object to the zombie's controller and counts the hit for the
 * attack's report. The message handler filters duplicates first, then counts, then rounds and
 * forwards; a direct TakeDamage call skips the filter and the count.
 */
#include "game/defence/ZombieDamageReceiver.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/defence/AttackReport.h"
#include "game/defence/ZombieController.h"
#include "game/defence/ZombieControllerLegacyAnim.h"

namespace game {

void ZombieDamageReceiver::Awake() { ListenForMessage("TakeDamage", &ZombieDamageReceiver::OnTakeDamageMessage); }

int ZombieDamageReceiver::HealthPointsOf(float bulletDamage) { return static_cast<int>(std::lround(bulletDamage)); }

ZombieAgent* ZombieDamageReceiver::Controller() const {
  if (usLegacyAnim) return zombieLegacyController;
  return zombieController;
}

void ZombieDamageReceiver::OnTakeDamageMessage(float damage) {
  if (CoveredFromAbove()) return;
  // Counted before the damage is applied, so the killing shot still finds the zombie alive and is
  // included; shots into a dead body are not.
  if (const ZombieAgent* controller = Controller(); controller && !controller->isDead) {
    AttackReport::Current().CountHit();
  }
  TakeDamage(HealthPointsOf(damage));
}

void ZombieDamageReceiver::TakeDamage(int damage) {
  ZombieAgent* controller = Controller();
  if (!controller) {
    engine::Log::Warning("{} has no zombie controller to take the damage.", gameObject().name());
    return;
  }
  controller->TakeDamage(damage);
}

bool ZombieDamageReceiver::CoveredFromAbove() const {
  const ZombieAgent* mine = Controller();
  for (const engine::Transform* above = transform().parent(); above; above = above->parent()) {
    const auto* other = above->gameObject().GetComponent<ZombieDamageReceiver>();
    // A switched-off receiver does not count as cover, or the hit would be lost.
    if (other && other->isActiveAndEnabled() && other->Controller() == mine) return true;
  }
  return false;
}

}  // namespace game
