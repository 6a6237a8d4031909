/*
 * Turns a collider entering the volume into a request for one of two escorts, picked by
 * escortType. The request goes to the QuarantineSystem, which drops it while an escort is already
 * walking.
 */
#include "game/economy/EscortTrigger.h"

#include "engine/core/Log.h"
#include "game/economy/QuarantineSystem.h"

namespace game {

void EscortTrigger::OnTriggerEnter(engine::Collider& other) {
  (void)other;  // whoever enters asks for the escort
  if (!quarantineSystem) {
    engine::Log::Error("[EscortTrigger] No QuarantineSystem assigned; no escort is asked for.");
    return;
  }
  if (escortType == EscortType::Quarantine) {
    engine::Log::Info("Quarantine Escort");
    quarantineSystem->EscortQuarantine();
  } else {
    engine::Log::Info("Liquidation Escort");
    quarantineSystem->EscortLiquidation();
  }
}

}  // namespace game
