/*
 * Registers the zombie pool's wave sizes, spawn delay, XP and boss switch for tuning, each number
 * with the lowest and highest value it is given.
 */
#include "engine/tuning/TuningFields.h"
#include "game/defence/ZombiePoolManager.h"

namespace game {

void ZombiePoolManager::DescribeTuning(engine::TuningFields& fields) {
  fields.Add("poolSize", poolSize, 0, 500);
  fields.Add("spawnDelay", spawnDelay, 0.0f, 60.0f);
  fields.Add("useBossZombies", useBossZombies);
  fields.Add("xpPerZombie", xpPerZombie, 0, 100000);
  fields.Add("baseZombiesPerWave", baseZombiesPerWave, 0, 500);
  fields.Add("zombiesIncrementPerWave", zombiesIncrementPerWave, 0, 500);
}

}  // namespace game
