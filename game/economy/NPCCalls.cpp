/*
 * Passes two button presses straight on to the line and to the quarantine system, once the
 * pointers each press needs are known to be set.
 */
#include "game/economy/NPCCalls.h"

#include "engine/core/Log.h"
#include "game/economy/QuarantineSystem.h"
#include "game/survivors/NPCQueueManager.h"

namespace game {

void NPCCalls::OnCallButtonPressed() {
  if (!npcQueueManager) {
    engine::Log::Error("[NPCCalls] No NPCQueueManager assigned; nobody is called.");
    return;
  }
  npcQueueManager->CallNextNPC();
}

void NPCCalls::OnQuarantineButtonPressed() {
  if (!npcQueueManager || !quarantineSystem) {
    engine::Log::Error("[NPCCalls] NPCQueueManager or QuarantineSystem not assigned; nobody is sent.");
    return;
  }
  // An empty checkpoint is no error, so the press is ignored without a log line.
  if (!npcQueueManager->currentAtCheckpoint) return;
  quarantineSystem->SendNPCToZone(DestinationZone::Quarantine);
}

}  // namespace game
