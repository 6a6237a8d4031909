#include <gtest/gtest.h>

#include <algorithm>

#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "game/run/GameManager.h"
#include "game/survivors/NPCPool.h"
#include "game/survivors/NPCQueueManager.h"
#include "tests/support/Harness.h"

using engine::LogLevel;
using testing_support::Harness;

TEST(GameplayScene, loads_cleanly_and_lines_up_three_survivors_from_the_pools) {
  Harness harness;
  content::RegisterScenes(harness.engine().scenes());
  ASSERT_TRUE(harness.engine().scenes().LoadSceneImmediately(content::kGameplayScene));
  harness.StepSeconds(0.2f);  // the pools fill at start, the line 0.1 s later

  const auto& lines = engine::LogCapture::Lines();
  EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const engine::LogLine& line) {
    return line.level != LogLevel::Info;
  })) << "the scene logged a warning or an error";

  auto* queue = harness.world().FindObjectOfType<game::NPCQueueManager>();
  ASSERT_NE(queue, nullptr);
  EXPECT_EQ(queue->currentQueue.size(), 3u);
  EXPECT_NE(queue->gameManager, nullptr);
  EXPECT_FALSE(queue->gameManager->WaveCompleted);
  size_t pooled = 0;
  for (const auto& [type, survivors] : queue->npcPool->poolDictionary) pooled += survivors.size();
  EXPECT_EQ(pooled + queue->currentQueue.size(), 10u);  // five of each type, none lost
}
