/*
 * Creates the run controller, the survivor pool and the queue manager as separate objects under
 * one parent. The queue is wired last because it refers to the other two; BuildCheckpointRun later
 * gives the controller its pointer back to the queue.
 */
#include "content/gameplay/SurvivorLine.h"

#include "content/survivors/SurvivorTemplates.h"
#include "content/world/CheckpointWorld.h"
#include "engine/core/World.h"
#include "game/run/GameManager.h"
#include "game/survivors/NPCPool.h"
#include "game/survivors/NPCQueueManager.h"

namespace content {

SurvivorLine BuildSurvivorLine(engine::World& world, const CheckpointWorld& places, engine::Transform* parent) {
  SurvivorLine line;
  line.gameManager = &world.CreateObject("GameManager", parent).AddComponent<game::GameManager>();

  line.pool = &world.CreateObject("NPCPool", parent).AddComponent<game::NPCPool>();
  // Five survivors of each type, ten in all. The entries hold the prefabs' addresses, so the
  // prefabs must outlive the pool.
  line.pool->npcPrefabs = {
      {game::NPCType::Male, &MaleSurvivorPrefab(), kSurvivorsPerType},
      {game::NPCType::Female, &FemaleSurvivorPrefab(), kSurvivorsPerType},
  };

  line.queue = &world.CreateObject("NPCQueueManager", parent).AddComponent<game::NPCQueueManager>();
  line.queue->queuePositions = places.queuePositions;
  line.queue->spawnPoints = places.spawnPoints;
  line.queue->checkPoint = places.checkPoint;
  line.queue->npcPool = line.pool;
  line.queue->gameManager = line.gameManager;
  return line;
}

}  // namespace content
