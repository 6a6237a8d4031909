/*
 * Runs a line of survivors together with its pool and a checkpoint, and checks who stands where. A
 * wave takes survivors from the pool and walks them to their places; the front one can be called
 * to the checkpoint once it stands in place. Sending it away and counting it are separate calls,
 * and the count decides when the wave is complete. Walking takes frames, so the tests step the
 * harness until a condition holds. A frame must pass before a wave starts, as the pool makes its
 * survivors in it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "engine/animation/Animator.h"
#include "engine/settings/SettingsStore.h"
#include "game/survivors/SurvivorFacing.h"
#include "tests/game/survivors/SurvivorLineFixture.h"
#include "tests/support/Harness.h"

using engine::GameObject;
using engine::LogLevel;
using engine::Vector3;
using game::NPCController;
using testing_support::Harness;
using testing_support::SurvivorLine;
using testing_support::SurvivorLineOptions;

namespace {

// Distance on the ground plane: height is left out, so a difference in height cannot make a
// survivor count as out of place.
float Flat(const Vector3& a, const Vector3& b) { return glm::length(glm::vec2{a.x - b.x, a.z - b.z}); }

// Steps frames until `done` holds; false when it has not after `seconds`.
bool StepUntil(Harness& harness, const std::function<bool()>& done, float seconds = 20.0f) {
  // The condition is tested before each step and once more after the last, so one that already
  // holds costs no frame and one met by the final step still counts.
  for (float waited = 0.0f; waited < seconds; waited += Harness::kFrameTime) {
    if (done()) return true;
    harness.Step();
  }
  return done();
}

// Counts queue slots, not distinct objects, so a survivor queued twice adds two. The accounting
// check below relies on that.
size_t Pooled(const game::NPCPool& pool) {
  size_t pooled = 0;
  for (const auto& [type, queue] : pool.poolDictionary) pooled += queue.size();
  return pooled;
}

}  // namespace

TEST(NPCQueueManager, a_called_survivor_is_turned_round_sent_away_and_every_survivor_is_accounted_for) {
  Harness harness;
  SurvivorLine line(harness.engine());
  harness.Step();  // the pool makes its survivors
  ASSERT_EQ(Pooled(*line.pool), static_cast<size_t>(SurvivorLine::kPoolSize));

  line.queue->StartQueueWave();
  ASSERT_EQ(line.queue->currentQueue.size(), 3u);
  ASSERT_TRUE(StepUntil(harness, [&] { return line.queue->IsNPCReadyForCall(); }));
  // A copy, because CallNextNPC removes the front survivor from currentQueue.
  const std::vector<GameObject*> waiting = line.queue->currentQueue;
  for (size_t i = 0; i < waiting.size(); ++i) {
    EXPECT_LT(Flat(waiting[i]->transform().position(), line.queuePositions[i]->position()), 0.2f) << i;
  }

  line.queue->CallNextNPC();
  GameObject* called = line.queue->GetCurrentNPCAtCheckpoint();
  ASSERT_EQ(called, waiting[0]);
  EXPECT_TRUE(harness.Logged(LogLevel::Info, called->name()));
  EXPECT_EQ(line.queue->currentQueue, (std::vector<GameObject*>{waiting[1], waiting[2]}));
  ASSERT_TRUE(StepUntil(harness, [&] { return line.queue->IsNPCAtCheckpoint(); }));
  NPCController& controller = SurvivorLine::Controller(*called);
  ASSERT_TRUE(StepUntil(harness, [&] { return controller.hasReachedDestination; }));
  EXPECT_TRUE(controller.isInIdleLoop);

  // Each call adds a quarter turn and wraps at 360: the first gives 270, the next 0, and the
  // fourth is back at 180.
  for (const int expected : {270, 0, 90, 180}) {
    controller.RotateNPC();
    EXPECT_EQ(controller.npcOrientation, expected);
    // npcOrientation is checked at once, while the transform is given 0.6 seconds to turn before
    // its facing is compared.
    harness.StepSeconds(0.6f);
    // Shifting by 180 moves a match away from the seam between 0 and 360. A facing of 359.8 with 0
    // expected gives 539.8, which wraps to 179.8 and passes.
    EXPECT_NEAR(
        engine::WrapDegrees(game::FacingOf(called->transform().rotation()) - static_cast<float>(expected) + 180.0f),
        180.0f, 0.5f);
  }

  // The escort's part: off the checkpoint, counted, walked to the zone and back into the pool.
  line.queue->ClearCheckpointNPC();
  line.queue->RegisterNPCResolved();
  // ReturnNPC runs as the callback at the end of the walk and hides the survivor, so its going
  // inactive marks the arrival.
  controller.MoveAlongPath(line.zoneExit, [&] { line.pool->ReturnNPC(called); });
  ASSERT_TRUE(StepUntil(harness, [&] { return !called->activeSelf(); }));
  EXPECT_GT(called->transform().position().x, 9.0f);

  // Waiting, pooled, none lost and none twice.
  std::set<GameObject*> accounted(line.queue->currentQueue.begin(), line.queue->currentQueue.end());
  for (const auto& [type, queue] : line.pool->poolDictionary) accounted.insert(queue.begin(), queue.end());
  // The set drops duplicates and the sum does not, so they agree only if no survivor is queued
  // twice or is both waiting and pooled.
  EXPECT_EQ(accounted.size(), line.queue->currentQueue.size() + Pooled(*line.pool));
  std::set<GameObject*> all;
  for (game::NPCMeta* meta : line.AllSurvivors()) all.insert(&meta->gameObject());
  EXPECT_EQ(accounted, all);
  EXPECT_EQ(all.size(), static_cast<size_t>(SurvivorLine::kPoolSize));
  EXPECT_FALSE(line.gameManager->WaveCompleted);
}

TEST(NPCQueueManager, fills_the_line_on_its_own_only_until_the_tutorial_is_done) {
  for (const bool tutorialDone : {false, true}) {
    SCOPED_TRACE(tutorialDone);
    Harness harness;
    SurvivorLineOptions options;
    options.tutorialDone = tutorialDone;
    SurvivorLine line(harness.engine(), options);
    harness.Step(3);
    EXPECT_TRUE(line.queue->currentQueue.empty());
    // The line fills itself after a short delay: three frames in it is still empty, and 0.1
    // seconds later it holds 3.
    harness.StepSeconds(0.1f);
    EXPECT_EQ(line.queue->currentQueue.size(), tutorialDone ? 0u : 3u);
    harness.StepSeconds(2.0f);
    EXPECT_EQ(line.queue->currentQueue.size(), tutorialDone ? 0u : 3u);
  }
}

TEST(NPCQueueManager, spawn_points_are_used_in_turn_and_a_survivor_already_in_place_idles_without_walking) {
  Harness harness;
  SurvivorLine line(harness.engine());
  // The second spawn point stands on the second place in the line.
  line.spawnPoints[1]->SetPosition(line.queuePositions[1]->position() + Vector3{0.05f, 0.0f, 0.0f});
  line.queue->spawnPoints = line.spawnPoints;
  harness.Step();
  line.queue->StartQueueWave();

  const auto& waiting = line.queue->currentQueue;
  ASSERT_EQ(waiting.size(), 3u);
  const Vector3 expectedSpawns[] = {line.spawnPoints[0]->position(), line.spawnPoints[1]->position(),
                                    line.spawnPoints[0]->position()};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_LT(Flat(waiting[i]->transform().position(), expectedSpawns[i]), 0.01f);
    const NPCController& controller = SurvivorLine::Controller(*waiting[i]);
    // The second survivor appears 0.05 from its place, close enough to count as arrived, so it
    // must idle with its agent stopped; the others still have to walk.
    const bool inPlace = i == 1;
    EXPECT_EQ(controller.isInIdleLoop, inPlace);
    EXPECT_EQ(waiting[i]->GetComponent<engine::Animator>()->GetBool("IsWalking"), !inPlace);
    EXPECT_EQ(controller.agent->isStopped, inPlace);
  }
}

TEST(NPCQueueManager, an_exhausted_pool_leaves_the_line_short_with_a_warning) {
  Harness harness;
  SurvivorLineOptions options;
  options.entries = [](const SurvivorLine& line) {
    // Two survivors for a line of three places: the third request finds the queue empty.
    return std::vector<game::NPCPrefabEntry>{{game::NPCType::Male, &line.maleTemplate.prefab(), 2}};
  };
  SurvivorLine line(harness.engine(), options);
  harness.Step();
  line.queue->StartQueueWave();
  EXPECT_EQ(line.queue->currentQueue.size(), 2u);
  EXPECT_EQ(harness.LoggedCount(LogLevel::Warning,
                                "[POOL] Pool for NPC type 'Male' is empty. Consider increasing initialPoolSize."),
            1u);
  // The next wave takes the same two back and out again.
  line.queue->StartQueueWave();
  EXPECT_EQ(line.queue->currentQueue.size(), 2u);
  EXPECT_EQ(line.AllSurvivors().size(), 2u);
}

TEST(NPCQueueManager, is_ready_for_a_call_only_when_the_front_stands_in_place_and_the_checkpoint_is_free) {
  Harness harness;
  SurvivorLine line(harness.engine());
  harness.Step();
  EXPECT_FALSE(line.queue->IsNPCReadyForCall());  // nobody waits
  line.queue->CallNextNPC();                      // nothing to call
  EXPECT_EQ(line.queue->GetCurrentNPCAtCheckpoint(), nullptr);

  line.queue->StartQueueWave();
  EXPECT_FALSE(line.queue->IsNPCReadyForCall());  // still walking in
  ASSERT_TRUE(StepUntil(harness, [&] { return line.queue->IsNPCReadyForCall(); }));
  for (int poll = 0; poll < 30; ++poll) {
    ASSERT_TRUE(line.queue->IsNPCReadyForCall());  // the run controller asks every frame
    harness.Step();
  }
  // The thirty polls above add no message: it is logged when readiness turns from false to true,
  // not on each true answer.
  EXPECT_EQ(harness.LoggedCount(LogLevel::Info, "NPC ready for checkpoint call!"), 1u);  // once, when it turned

  line.queue->CallNextNPC();
  EXPECT_FALSE(line.queue->IsNPCAtCheckpoint());
  GameObject* front = line.queue->GetQueueNPC(0);
  // Waits until the new front stands in place and idles, so the occupied checkpoint is the only
  // reason left for not being ready.
  ASSERT_TRUE(StepUntil(harness, [&] {
    return Flat(front->transform().position(), line.queuePositions[0]->position()) < 0.1f &&
           SurvivorLine::Controller(*front).isInIdleLoop;
  }));
  EXPECT_FALSE(line.queue->IsNPCReadyForCall());
  line.queue->ClearCheckpointNPC();
  // Ready again without a frame in between. The state was false meanwhile, so the message is
  // logged a second time.
  EXPECT_TRUE(line.queue->IsNPCReadyForCall());
  EXPECT_EQ(harness.LoggedCount(LogLevel::Info, "NPC ready for checkpoint call!"), 2u);

  EXPECT_EQ(line.queue->GetQueueNPC(-1), nullptr);
  // Two survivors are left, so 2 is the first index past the end; it gives null, as does a
  // negative one.
  EXPECT_EQ(line.queue->GetQueueNPC(2), nullptr);
  EXPECT_EQ(line.queue->GetQueueNPC(1), line.queue->currentQueue[1]);
}

TEST(NPCQueueManager, a_call_while_a_survivor_walks_to_or_stands_at_the_checkpoint_does_nothing) {
  Harness harness;
  SurvivorLine line(harness.engine());
  harness.Step();
  line.queue->StartQueueWave();
  ASSERT_TRUE(StepUntil(harness, [&] { return line.queue->IsNPCReadyForCall(); }));
  const std::vector<GameObject*> waiting = line.queue->currentQueue;

  line.queue->CallNextNPC();
  line.queue->CallNextNPC();  // on its way
  EXPECT_EQ(line.queue->GetCurrentNPCAtCheckpoint(), waiting[0]);
  EXPECT_TRUE(harness.Logged(
      LogLevel::Warning, "NPCQueueManager: SurvivorMale(Clone) is still at the checkpoint; the next survivor waits."));
  ASSERT_TRUE(StepUntil(harness, [&] { return line.queue->IsNPCAtCheckpoint(); }));
  line.queue->CallNextNPC();  // standing there
  EXPECT_EQ(line.queue->GetCurrentNPCAtCheckpoint(), waiting[0]);
  // The refused calls left the line as it was; only the first call took someone out of it.
  EXPECT_EQ(line.queue->currentQueue, (std::vector<GameObject*>{waiting[1], waiting[2]}));

  // Once sent away, the next call takes the next survivor.
  line.queue->ClearCheckpointNPC();
  ASSERT_TRUE(StepUntil(harness, [&] { return line.queue->IsNPCReadyForCall(); }));
  line.queue->CallNextNPC();
  EXPECT_EQ(line.queue->GetCurrentNPCAtCheckpoint(), waiting[1]);
  EXPECT_EQ(line.queue->currentQueue, (std::vector<GameObject*>{waiting[2]}));
}

TEST(NPCQueueManager, the_wave_is_complete_from_the_resolution_that_reaches_the_line_length_on) {
  Harness harness;
  SurvivorLine line(harness.engine());
  harness.Step();
  // Leftovers of an earlier wave, set by hand so that the reset by StartQueueWave can be seen.
  line.gameManager->WaveCompleted = true;
  line.queue->resolvedNPCCount = 7;
  line.queue->StartQueueWave();
  EXPECT_FALSE(line.gameManager->WaveCompleted);
  EXPECT_EQ(line.queue->resolvedNPCCount, 0);

  line.queue->RegisterNPCResolved();
  line.queue->RegisterNPCResolved();
  EXPECT_FALSE(line.gameManager->WaveCompleted);
  EXPECT_FALSE(harness.Logged(LogLevel::Info, "Show Report Here"));
  line.queue->RegisterNPCResolved();
  EXPECT_TRUE(line.gameManager->WaveCompleted);
  EXPECT_TRUE(harness.Logged(LogLevel::Info, "NO Survivor available"));
  EXPECT_TRUE(harness.Logged(LogLevel::Info, "Show Report Here"));

  // With the flag cleared by hand, a fourth resolution sets it again: the count is compared as
  // three or more, not as exactly three, and the report is logged again.
  line.gameManager->WaveCompleted = false;
  line.queue->RegisterNPCResolved();
  EXPECT_TRUE(line.gameManager->WaveCompleted);
  EXPECT_EQ(harness.LoggedCount(LogLevel::Info, "Show Report Here"), 2u);
}

TEST(NPCQueueManager, a_new_wave_returns_the_waiting_survivors_in_line_order_and_leaves_the_checkpoint_alone) {
  Harness harness;
  SurvivorLine line(harness.engine());
  harness.Step();
  line.queue->StartQueueWave();
  line.queue->CallNextNPC();
  GameObject* atCheckpoint = line.queue->GetCurrentNPCAtCheckpoint();
  const std::vector<GameObject*> waiting = line.queue->currentQueue;

  // The survivor at the checkpoint has left currentQueue, so clearing the line neither hides nor
  // returns it.
  line.queue->ClearQueue();
  EXPECT_TRUE(line.queue->currentQueue.empty());
  EXPECT_EQ(line.queue->GetCurrentNPCAtCheckpoint(), atCheckpoint);
  EXPECT_TRUE(atCheckpoint->activeSelf());
  const auto& pooled = line.pool->poolDictionary.at(game::NPCType::Male);
  // Two survivors never left the pool and keep the front; the two returned ones join behind them,
  // at 2 and 3 in line order.
  ASSERT_EQ(pooled.size(), 4u);
  EXPECT_EQ(pooled[2], waiting[0]);
  EXPECT_EQ(pooled[3], waiting[1]);
  EXPECT_FALSE(waiting[0]->activeSelf());
}

TEST(NPCQueueManager, a_line_without_spawn_points_is_not_filled_and_says_why) {
  Harness harness;
  SurvivorLine line(harness.engine());
  line.queue->spawnPoints.clear();
  harness.Step();
  line.queue->StartQueueWave();
  EXPECT_TRUE(line.queue->currentQueue.empty());
  EXPECT_TRUE(
      harness.Logged(LogLevel::Error, "NPCQueueManager: NPCQueueManager needs spawn points and queue positions."));
  // The pool still holds all its survivors, so the failed wave leaves none stranded outside it.
  EXPECT_EQ(Pooled(*line.pool), static_cast<size_t>(SurvivorLine::kPoolSize));
}

TEST(NPCQueueManager, each_wave_redresses_and_rerandomises_the_survivors_it_takes_once) {
  Harness harness;
  SurvivorLineOptions options;
  options.withSymptoms = true;
  options.withClothing = true;
  options.entries = [](const SurvivorLine& line) {
    // Exactly as many survivors as places, so the next wave has to take the same three, in the
    // same order because they are returned front first.
    return std::vector<game::NPCPrefabEntry>{{game::NPCType::Male, &line.maleTemplate.prefab(), 3}};
  };
  SurvivorLine line(harness.engine(), options);
  harness.Step();
  line.queue->StartQueueWave();
  GameObject* npc = line.queue->GetQueueNPC(0);
  auto* generator = npc->GetComponent<game::NPCGenerator>();
  ASSERT_EQ(generator->_attachedParts.size(), 1u);
  // A Ref turns false once its object is destroyed, which is how the old shirt's removal is
  // checked after the next wave; a raw pointer could not tell.
  const engine::Ref<GameObject> oldShirt = generator->_attachedParts[0];
  // Dressed by the line before its first frame: its start keeps that outfit instead of dressing it again.
  harness.Step();
  ASSERT_EQ(generator->_attachedParts.size(), 1u);
  ASSERT_TRUE(oldShirt);
  EXPECT_EQ(generator->_attachedParts[0].get(), oldShirt.get());

  // A Liquidation draw for the same survivor, taken again in the next wave.
  auto* symptoms = npc->GetComponent<game::NPCSymptomSystem>();
  // With both weights at zero the draw can only end in Liquidation, the state that takes what the
  // other two leave.
  symptoms->notInfectedRatio = symptoms->quarantineRatio = 0.0f;
  line.queue->StartQueueWave();
  ASSERT_EQ(line.queue->GetQueueNPC(0), npc);
  EXPECT_FALSE(oldShirt);
  ASSERT_EQ(generator->_attachedParts.size(), 1u);
  EXPECT_TRUE(generator->_attachedParts[0]);
  EXPECT_EQ(symptoms->GetInfectionState(), game::InfectionState::Liquidation);
  EXPECT_GE(symptoms->GetHeartRate(), 180);
}
