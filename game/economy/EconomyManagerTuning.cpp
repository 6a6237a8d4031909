/*
 * Registers two economy amounts under their names as tuning fields, each with 0 and 1000000.
 */
#include "engine/tuning/TuningFields.h"
#include "game/economy/EconomyManager.h"

namespace game {

void EconomyManager::DescribeTuning(engine::TuningFields& fields) {
  fields.Add("npcBaseIncome", npcBaseIncome, 0, 1000000);
  fields.Add("restrictedItemPenalty", restrictedItemPenalty, 0, 1000000);
}

}  // namespace game
