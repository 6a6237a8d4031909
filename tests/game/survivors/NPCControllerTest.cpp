/*
 * Drives a survivor's controller through stepped frames and checks its quarter turns, its walks
 * and its idle cycle. A test gives an order, steps the harness until a condition holds or a time
 * has passed, and then reads the controller's fields, the animator's parameters and the survivor's
 * position. The walking tests share one rule: a new order replaces the one under way, whose action
 * is dropped. The order in which the action, the idle state and the stored callbacks change on
 * arrival matters, so several tests record state inside the action itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/animation/Animator.h"
#include "game/survivors/SurvivorFacing.h"
#include "tests/game/survivors/SurvivorLineFixture.h"
#include "tests/support/Harness.h"

using engine::GameObject;
using engine::LogLevel;
using engine::Vector3;
using game::NPCController;
using testing_support::Harness;
using testing_support::kIdleClipLengths;
using testing_support::SurvivorLine;

namespace {

// Degrees between two yaws, 0 to 180.
float AngleBetween(float a, float b) { return std::abs(engine::WrapDegrees(a - b + 180.0f) - 180.0f); }

// One survivor standing in the checkpoint yard, facing the inspector.
struct OneSurvivor {
  // The line is built on the harness's engine, and the survivor is made from the line's template,
  // so the steps have to run in this order. The one frame at the end lets the new survivor's
  // components run before a test gives its first order.
  OneSurvivor() : line(harness.engine()) {
    npc = &harness.world().Instantiate(line.maleTemplate.prefab(), {0.0f, 0.0f, 3.0f},
                                       engine::QuaternionFromEuler({0.0f, 180.0f, 0.0f}));
    controller = &SurvivorLine::Controller(*npc);
    animator = npc->GetComponent<engine::Animator>();
    harness.Step();
  }
  // The survivor's facing as the inspection counts it (not the engine's yaw, which turns the other way).
  float Yaw() const { return game::FacingOf(npc->transform().rotation()); }
  // Steps frames until the condition holds and tells whether it did. The limit counts game time,
  // one frame time per step, so a slow machine does not change the outcome.
  bool StepUntil(const std::function<bool()>& done, float seconds = 20.0f) {
    for (float waited = 0.0f; waited < seconds; waited += Harness::kFrameTime) {
      if (done()) return true;
      harness.Step();
    }
    // Asks once more, because the last step may have met the condition after the loop's own check.
    return done();
  }

  // Members are built in declaration order and the line takes this harness's engine, so the
  // harness must stay declared before it.
  Harness harness;
  SurvivorLine line;
  GameObject* npc = nullptr;
  NPCController* controller = nullptr;
  engine::Animator* animator = nullptr;
};

}  // namespace

TEST(NPCController, quarter_turns_step_the_facing_at_once_and_turn_the_body_over_half_a_second) {
  OneSurvivor s;
  // The survivor starts at 180, so the first turn leads to 270 and the fourth brings it back to
  // 180.
  for (const int expected : {270, 0, 90, 180}) {
    SCOPED_TRACE(expected);
    const float from = s.Yaw();
    s.controller->RotateNPC();
    EXPECT_EQ(s.controller->npcOrientation, expected);
    s.harness.StepSeconds(0.25f);
    // Wrapping keeps the difference right across zero: from 270 to a yaw of 315 is 45, and from
    // 359.9 to 45 is -314.9, which wraps to 45.1.
    const float turned = engine::WrapDegrees(s.Yaw() - from);
    EXPECT_GT(turned, 30.0f);  // on its way, a quarter turn of 90 degrees
    EXPECT_LT(turned, 60.0f);
    // With the 0.25 s before, 0.55 s have passed, a little more than the half second a turn takes.
    s.harness.StepSeconds(0.3f);
    EXPECT_LT(AngleBetween(s.Yaw(), static_cast<float>(expected)), 0.01f);
  }
  EXPECT_EQ(s.controller->orientationIndex, 0);
}

TEST(NPCController, each_facing_turns_its_own_side_of_the_body_to_the_inspector) {
  OneSurvivor s;
  // Taken before the first turn and kept as a fixed world direction, since the body's own forward
  // changes with each turn.
  const Vector3 towardsInspector = s.npc->transform().forward();  // it starts facing the inspector
  // The body's front is its forward (-Z), its right +X.
  const struct {
    int facing;
    Vector3 side;
  } turns[] = {{270, {-1, 0, 0}}, {0, {0, 0, 1}}, {90, {1, 0, 0}}, {180, {0, 0, -1}}};
  // The calls build on one another: each pass turns the same survivor a quarter further, so the
  // table must keep the order in which the controller steps.
  for (const auto& turn : turns) {
    SCOPED_TRACE(turn.facing);
    s.controller->RotateNPC();
    ASSERT_EQ(s.controller->npcOrientation, turn.facing);
    s.harness.StepSeconds(0.6f);
    // The local side is turned into world space and compared with the fixed direction. A dot
    // product above 0.999 allows about 2.5 degrees between them.
    EXPECT_GT(glm::dot(s.npc->transform().TransformDirection(turn.side), towardsInspector), 0.999f);
  }
}

TEST(NPCController, a_reset_during_a_turn_goes_back_to_the_front_from_where_the_turn_got_to) {
  OneSurvivor s;
  s.controller->RotateNPC();
  s.harness.StepSeconds(0.25f);
  const float partly = s.Yaw();
  // Half of the turn from 180 to 270 is about 225. The two bounds make sure the reset really
  // interrupts a turn, or the checks below would prove nothing.
  ASSERT_GT(partly, 200.0f);
  ASSERT_LT(partly, 250.0f);

  // The reset takes one second from wherever the body is. The logical facing and the index go back
  // at once, while the body follows over the next frames; from 225 it should be near (225 + 180) /
  // 2 = 202.5 after half a second.
  s.controller->ResetRotationToDefault(1.0f);
  EXPECT_EQ(s.controller->npcOrientation, 180);
  EXPECT_EQ(s.controller->orientationIndex, 0);
  EXPECT_TRUE(s.harness.Logged(LogLevel::Info, "SurvivorMale(Clone) resetting rotation to 180°"));
  s.harness.StepSeconds(0.5f);
  // Half way from the partial turn, not from 270 and not still heading there.
  EXPECT_NEAR(s.Yaw(), (partly + 180.0f) / 2.0f, 2.0f);
  s.harness.StepSeconds(0.6f);
  EXPECT_LT(AngleBetween(s.Yaw(), 180.0f), 0.01f);
  s.controller->RotateNPC();
  EXPECT_EQ(s.controller->npcOrientation, 270);  // counting starts again from the front
}

TEST(NPCController, a_path_visits_its_places_in_order_and_ends_with_its_action_and_the_idle_cycle) {
  // One place tests a path whose first place is also its end; two places add a stop that has to be
  // visited on the way.
  for (const size_t places : {1u, 2u}) {
    SCOPED_TRACE(places);
    OneSurvivor s;
    std::vector<engine::Transform*> path(s.line.zoneExit.begin(), s.line.zoneExit.begin() + places);
    int completions = 0;
    bool idleWhenDone = true;
    // With a single place there is no stop to pass before the end, so the flag starts out true.
    bool passedGate = places == 1;
    s.controller->MoveAlongPath(path, [&] {
      ++completions;
      // Read inside the action, because by the time the call to step returns the survivor is
      // already idle and the order could not be told.
      idleWhenDone = s.controller->isInIdleLoop;
    });
    EXPECT_FALSE(s.controller->hasReachedDestination);
    EXPECT_TRUE(s.animator->GetBool("IsWalking"));
    ASSERT_TRUE(s.StepUntil([&] {
      // Once set, the flag stays set, since the survivor is near the first place for a few frames
      // only and then walks on.
      passedGate = passedGate || glm::distance(s.npc->transform().position(), path[0]->position()) < 0.3f;
      return s.controller->hasReachedDestination;
    }));
    EXPECT_TRUE(passedGate);
    EXPECT_LT(glm::distance(s.npc->transform().position(), path.back()->position()), 0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(idleWhenDone);  // the action runs first, then the survivor idles
    EXPECT_TRUE(s.controller->isInIdleLoop);
    EXPECT_FALSE(s.animator->GetBool("IsWalking"));
    EXPECT_TRUE(s.controller->agent->isStopped);
    // Thirty more frames would show an action that is still stored and runs a second time.
    s.harness.Step(30);
    EXPECT_EQ(completions, 1);
  }
}

TEST(NPCController, a_checkpoint_move_idles_the_survivor_before_its_arrival_action) {
  OneSurvivor s;
  GameObject* arrived = nullptr;
  bool idleOnArrival = false;
  bool walkingOnArrival = true;
  // The order here is the reverse of a path's: the survivor is stopped and idle before the action
  // runs. The values are copied inside the action so that later changes cannot hide a wrong order.
  s.controller->MoveToCheckPoint(s.line.checkPoint->position(), [&](GameObject& npc) {
    arrived = &npc;
    idleOnArrival = s.controller->isInIdleLoop && s.controller->agent->isStopped;
    walkingOnArrival = s.animator->GetBool("IsWalking");
  });
  EXPECT_TRUE(s.controller->isMovingToCheckpoint);
  ASSERT_TRUE(s.StepUntil([&] { return arrived != nullptr; }));
  EXPECT_EQ(arrived, s.npc);
  EXPECT_TRUE(idleOnArrival);
  EXPECT_FALSE(walkingOnArrival);
  EXPECT_FALSE(s.controller->isMovingToCheckpoint);
  // The stored callback is gone after it has run, so a later arrival cannot call it again.
  EXPECT_FALSE(s.controller->onReachedCallback);
}

TEST(NPCController, an_action_that_starts_the_next_move_sends_the_survivor_on_and_that_move_ends_on_arrival) {
  for (const bool firstIsPath : {false, true}) {
    SCOPED_TRACE(firstIsPath ? "after a path" : "after a single move");
    OneSurvivor s;
    engine::Transform* first = s.line.queuePositions[2];
    const Vector3 second = s.line.checkPoint->position();
    bool secondDone = false;
    Vector3 whereSecondEnded{};
    // This action gives a new order from within the end of the old one. If the controller cleared
    // its callback or idled the survivor after running the action, it would wipe out the move that
    // has just begun.
    const auto sendOn = [&] {
      s.controller->MoveToPosition(second, [&] {
        secondDone = true;
        // The place is noted at the moment the second move reports its end. A second move wrongly
        // ended where the first one stopped would show up here as a distance from its goal.
        whereSecondEnded = s.npc->transform().position();
      });
    };
    if (firstIsPath) {
      s.controller->MoveAlongPath({first}, sendOn);
    } else {
      s.controller->MoveToPosition(first->position(), sendOn);
    }
    ASSERT_TRUE(s.StepUntil([&] { return secondDone; }));
    EXPECT_LT(glm::distance(whereSecondEnded, second), 0.1f);
  }
}

TEST(NPCController, an_escort_started_before_the_checkpoint_arrival_walks_its_whole_path) {
  OneSurvivor s;
  bool arrivedAtCheckpoint = false;
  bool escortDone = false;
  s.controller->MoveToCheckPoint(s.line.checkPoint->position(), [&](GameObject&) { arrivedAtCheckpoint = true; });
  // Five frames put the walk to the checkpoint under way, so the escort replaces a live move and
  // not one that is still to begin.
  s.harness.Step(5);
  s.controller->MoveAlongPath(s.line.zoneExit, [&] { escortDone = true; });
  // The flag falls in the same call that starts the escort. Left set, it could let the
  // checkpoint's arrival rule end the escort's walk.
  EXPECT_FALSE(s.controller->isMovingToCheckpoint);
  ASSERT_TRUE(s.StepUntil([&] { return escortDone; }));
  EXPECT_LT(glm::distance(s.npc->transform().position(), s.line.zoneExit.back()->position()), 0.1f);
  EXPECT_FALSE(arrivedAtCheckpoint);
}

TEST(NPCController, a_move_given_during_a_path_ends_there_and_leaves_the_rest_of_the_path) {
  OneSurvivor s;
  const Vector3 place = s.line.queuePositions[1]->position();
  bool pathDone = false;
  bool moveDone = false;
  s.controller->MoveAlongPath(s.line.zoneExit, [&] { pathDone = true; });
  s.harness.Step(5);
  s.controller->MoveToPosition(place, [&] { moveDone = true; });
  ASSERT_TRUE(s.StepUntil([&] { return moveDone; }));
  // Three more seconds give a place left over from the path time to draw the survivor away, which
  // the distance check would then catch.
  s.harness.StepSeconds(3.0f);
  EXPECT_LT(glm::distance(s.npc->transform().position(), place), 0.1f);
  EXPECT_TRUE(s.controller->pathQueue.empty());
  // An interrupted path does not count as completed, so its action is dropped and not run late.
  EXPECT_FALSE(pathDone);
}

// A survivor object with a controller and nothing to walk with.
TEST(NPCController, a_survivor_without_an_agent_says_so_and_ends_each_move_at_once_at_its_end) {
  Harness harness;
  GameObject& npc = harness.world().CreateObject("Legless");
  auto& controller = npc.AddComponent<NPCController>();
  harness.Step();
  const Vector3 place{2, 0, 1}, checkpoint{0, 0, -1}, pathEnd{4, 0, 4};
  engine::Transform& waypoint = harness.world().CreateObject("Waypoint").transform();
  engine::Transform& last = harness.world().CreateObject("Last").transform();
  waypoint.SetPosition({3, 0, 3});
  last.SetPosition(pathEnd);

  int done = 0;
  // No frame is stepped between the order and the checks, so the move, its action and the new
  // position must all be finished when the call returns.
  controller.MoveToPosition(place, [&] { ++done; });
  EXPECT_EQ(done, 1);
  EXPECT_EQ(npc.transform().position(), place);
  GameObject* arrived = nullptr;
  controller.MoveToCheckPoint(checkpoint, [&](GameObject& who) { arrived = &who; });
  EXPECT_EQ(arrived, &npc);
  EXPECT_EQ(npc.transform().position(), checkpoint);
  // The survivor lands on the last place; the waypoint before it leaves no trace in the final
  // position. The shared counter goes from 1 to 2, so the path's action ran exactly once.
  controller.MoveAlongPath({&waypoint, &last}, [&] { ++done; });
  EXPECT_EQ(done, 2);
  EXPECT_EQ(npc.transform().position(), pathEnd);
  EXPECT_TRUE(controller.hasReachedDestination);
  EXPECT_TRUE(controller.isInIdleLoop);
  EXPECT_FALSE(controller.isMovingToCheckpoint);
  EXPECT_TRUE(harness.Logged(LogLevel::Warning,
                             "Legless has no NavMeshAgent; it is put at its destination instead of walking there."));
}

TEST(NPCController, moves_are_ignored_while_the_agent_is_switched_off) {
  OneSurvivor s;
  // The agent is still there but disabled, which is a different case from having none: the orders
  // are dropped and the survivor is not put at the goal.
  s.controller->agent->SetEnabled(false);
  bool ran = false;
  s.controller->MoveToPosition({5, 0, 5}, [&] { ran = true; });
  s.controller->MoveToCheckPoint({5, 0, 5}, [&](GameObject&) { ran = true; });
  s.controller->MoveAlongPath(s.line.zoneExit, [&] { ran = true; });
  // The flags keep their resting values and no callback is stored, so nothing is left waiting to
  // fire when the agent comes back on.
  EXPECT_TRUE(s.controller->hasReachedDestination);
  EXPECT_FALSE(s.controller->isMovingToCheckpoint);
  EXPECT_FALSE(s.controller->onMoveToPositionComplete || s.controller->onReachedCallback ||
               s.controller->onPathCompleteCallback);
  s.harness.Step(10);
  EXPECT_FALSE(ran);
}

TEST(NPCController, the_idle_cycle_blends_towards_drawn_indices_timed_by_their_clip_lengths) {
  OneSurvivor s;
  // The queued 2 is what SetIdle draws. It writes that index straight to the animator and takes
  // the length of clip 2 as the time to hold.
  s.harness.QueueRandom({2});
  s.controller->SetIdle();
  EXPECT_FLOAT_EQ(s.animator->GetFloat("IdleIndex"), 2.0f);
  EXPECT_FLOAT_EQ(s.controller->currentIdleDuration, kIdleClipLengths[2]);
  EXPECT_TRUE(s.animator->GetCurrentAnimatorStateInfo(0).IsName("IdleBlend"));
  s.harness.Step();
  EXPECT_FLOAT_EQ(s.animator->GetFloat("IdleIndex"), 0.0f);  // the blend goes on from its own stored index

  // When the first clip's time is up a new target is drawn and the index moves at 2 per second.
  s.harness.QueueRandom({1});
  ASSERT_TRUE(s.StepUntil([&] { return s.controller->targetIdleIndex == 1.0f; }, 3.0f));
  EXPECT_FLOAT_EQ(s.controller->currentIdleDuration, kIdleClipLengths[1]);
  // At 2 per second, 0.25 s moves the index from 0 to about 0.5. Another 0.5 s would carry it to
  // 1.5, but it stops at its target of 1.
  s.harness.StepSeconds(0.25f);
  EXPECT_NEAR(s.animator->GetFloat("IdleIndex"), 0.5f, 0.05f);
  s.harness.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(s.animator->GetFloat("IdleIndex"), 1.0f);

  // An index with no clip holds for two seconds.
  EXPECT_FLOAT_EQ(s.controller->GetIdleClipLength(7), 2.0f);
}

TEST(NPCController, with_one_idle_animation_the_index_stays_at_zero_and_the_cycle_only_retimes) {
  OneSurvivor s;
  s.controller->idleAnimationCount = 1;
  s.controller->SetIdle();
  for (int frame = 0; frame < 300; ++frame) {
    s.harness.Step();
    ASSERT_EQ(s.animator->GetFloat("IdleIndex"), 0.0f);
    ASSERT_FLOAT_EQ(s.controller->currentIdleDuration, kIdleClipLengths[0]);
  }
  // The timer stays below one clip's length because it starts again when the clip's time is up.
  EXPECT_LT(s.controller->idleTimer, kIdleClipLengths[0]);
}

TEST(NPCController, a_survivor_without_idle_animations_says_so_and_keeps_its_walking_flag) {
  OneSurvivor s;
  s.controller->idleAnimationCount = 0;
  // Both flags are set to the opposite of what a normal SetIdle leaves behind, so the checks can
  // tell that it gave up before touching them.
  s.animator->SetBool("IsWalking", true);
  s.controller->isInIdleLoop = false;
  s.controller->SetIdle();
  EXPECT_TRUE(s.harness.Logged(LogLevel::Warning, "SurvivorMale(Clone) has no idle animations defined."));
  EXPECT_FALSE(s.controller->isInIdleLoop);
  EXPECT_TRUE(s.animator->GetBool("IsWalking"));
  // The agent is stopped even so, which means the stop comes before the check for animations.
  EXPECT_TRUE(s.controller->agent->isStopped);
}

TEST(NPCController, each_survivor_plays_its_own_override_of_the_shared_controller) {
  OneSurvivor s;
  // No frame is stepped after this, so the override must already exist when Instantiate returns.
  GameObject& other = s.harness.world().Instantiate(s.line.maleTemplate.prefab());
  const auto& mine = s.controller->runtimeOverride;
  const auto& theirs = SurvivorLine::Controller(other).runtimeOverride;
  ASSERT_TRUE(mine && theirs);
  // The two overrides are separate objects on one shared base, so swapping a clip for one survivor
  // leaves the other's alone.
  EXPECT_NE(mine, theirs);
  EXPECT_EQ(mine->base(), theirs->base());
  EXPECT_EQ(s.animator->runtimeAnimatorController(), mine);
}
