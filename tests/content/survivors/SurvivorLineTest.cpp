#include <gtest/gtest.h>

#include <set>

#include "content/survivors/SurvivorTemplates.h"
#include "engine/animation/Animator.h"
#include "game/survivors/NPCController.h"
#include "game/survivors/NPCGenerator.h"
#include "game/survivors/NPCPool.h"
#include "game/survivors/NPCQueueManager.h"
#include "tests/content/WorldFixture.h"

using testing_support::CheckpointWorldFixture;

namespace {

class SurvivorLine : public CheckpointWorldFixture {
 protected:
  void SetUp() override {
    CheckpointWorldFixture::SetUp();
    engine::World& world = harness.world();
    world.BeginBuild();
    engine::GameObject& manager = world.CreateObject("Survivors");
    pool = &manager.AddComponent<game::NPCPool>();
    pool->npcPrefabs = {{game::NPCType::Male, &content::MaleSurvivorPrefab(), 3},
                        {game::NPCType::Female, &content::FemaleSurvivorPrefab(), 3}};
    queue = &manager.AddComponent<game::NPCQueueManager>();
    queue->queuePositions = built.queuePositions;
    queue->spawnPoints = built.spawnPoints;
    queue->checkPoint = built.checkPoint;
    queue->npcPool = pool;
    world.EndBuild();
  }

  game::NPCPool* pool = nullptr;
  game::NPCQueueManager* queue = nullptr;
};

}  // namespace

TEST_F(SurvivorLine, three_dressed_survivors_walk_from_the_spawn_points_to_their_places_and_idle) {
  harness.Step(12);  // the line fills 0.1 s after the start
  ASSERT_EQ(queue->currentQueue.size(), built.queuePositions.size());
  std::set<std::string> outfits;
  for (engine::GameObject* survivor : queue->currentQueue) {
    auto& controller = *survivor->GetComponent<game::NPCController>();
    EXPECT_FALSE(controller.hasReachedDestination);
    EXPECT_TRUE(controller.animator->GetBool("IsWalking"));
  }

  harness.StepSeconds(25.0f);
  for (size_t i = 0; i < queue->currentQueue.size(); ++i) {
    SCOPED_TRACE(i);
    engine::GameObject& survivor = *queue->currentQueue[i];
    const engine::Vector3 offset = survivor.transform().position() - built.queuePositions[i]->position();
    EXPECT_LT(glm::length(engine::Vector2(offset.x, offset.z)), 0.2f);
    auto& controller = *survivor.GetComponent<game::NPCController>();
    EXPECT_TRUE(controller.isInIdleLoop);
    EXPECT_FALSE(controller.animator->GetBool("IsWalking"));
    auto& generator = *survivor.GetComponent<game::NPCGenerator>();
    std::string outfit;
    for (const auto& part : generator._attachedParts) {
      ASSERT_TRUE(part);
      outfit += part->name() + " ";
    }
    EXPECT_FALSE(outfit.empty());
    outfits.insert(outfit);
  }
  EXPECT_TRUE(queue->IsNPCReadyForCall());
  EXPECT_GE(outfits.size(), 2u);
}
