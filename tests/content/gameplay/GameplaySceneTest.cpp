/*
 * Loads the complete gameplay scene through the scene registry and checks what comes alive in it.
 * One test lets the pools and the line of survivors start up and counts them; the other drags a
 * scripted touch across the screen and reads the look angles. Each test has its own harness, so
 * neither sees the other's scene.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "game/run/GameManager.h"
#include "game/survivors/NPCPool.h"
#include "game/survivors/NPCQueueManager.h"
#include "game/weapons/FPSLookTouch.h"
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
  // A survivor is either in a pool or in the line, so the two counts must add up: 7 left in the
  // pools + 3 in line = 10.
  size_t pooled = 0;
  for (const auto& [type, survivors] : queue->npcPool->poolDictionary) pooled += survivors.size();
  EXPECT_EQ(pooled + queue->currentQueue.size(), 10u);  // five of each type, none lost
}

TEST(GameplayScene, dragging_at_the_booth_looks_around_within_the_limits) {
  Harness harness;
  content::RegisterScenes(harness.engine().scenes());
  ASSERT_TRUE(harness.engine().scenes().LoadSceneImmediately(content::kGameplayScene));
  harness.Step();
  auto* look = harness.world().FindObjectOfType<game::FPSLookTouch>();
  ASSERT_NE(look, nullptr);
  // Taken before the drag, as the pitch that ResetLook has to bring back.
  const float startPitch = look->pitch;

  auto& input = engine::Input::Scripted();
  input.TouchBegan(0, {640.0f, 360.0f});
  harness.Step();
  // Sixty moves of 40 and 20 end at 3040, 1560, the same point where the touch is lifted, so the
  // release adds no movement of its own.
  for (int i = 1; i <= 60; ++i) {
    input.TouchMoved(0, {640.0f + 40.0f * static_cast<float>(i), 360.0f + 20.0f * static_cast<float>(i)});
    harness.Step();
  }
  input.TouchEnded(0, {640.0f + 2400.0f, 360.0f + 1200.0f});
  harness.Step();
  EXPECT_FLOAT_EQ(look->yaw, look->minYaw);      // a long drag to the right stops at the right-hand limit
  EXPECT_FLOAT_EQ(look->pitch, look->maxPitch);  // and upwards at the upper one
  look->ResetLook();
  EXPECT_FLOAT_EQ(look->pitch, startPitch);
}
