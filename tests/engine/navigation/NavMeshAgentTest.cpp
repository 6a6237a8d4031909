/*
 * Walks navigation agents over small floors built for each test and checks where they end up, how
 * they get there and what they report. A NavigationWorld supplies the harness, the navigation
 * system and helpers; the mesh has to be built before an agent is given a destination.
 * SetDestination only accepts or refuses a target, and the path and the movement follow in the
 * stepped frames. Tests therefore step until arrival or for a fixed number of frames, at 60 to the
 * second, and then read the transform.
 */
#include <gtest/gtest.h>
#include <recastnavigation/DetourCrowd.h>

#include <algorithm>
#include <functional>

#include "engine/core/Time.h"
#include "tests/engine/navigation/NavigationFixture.h"

using engine::LogLevel;
using engine::Vector3;
using testing_support::NavigationWorld;

namespace {

// Leaves out y, so a difference in height between the mesh surface and the point asked for does
// not count as distance.
float HorizontalDistance(const Vector3& a, const Vector3& b) { return glm::length(glm::vec2{a.x - b.x, a.z - b.z}); }

// Detour's getAgentCount() gives the number of slots in the crowd, not of agents in use, so the
// active flag of each slot has to be looked at.
int AgentsInCrowd(engine::NavigationSystem& navigation) {
  dtCrowd* crowd = navigation.crowd();
  int count = 0;
  for (int i = 0; i < crowd->getAgentCount(); ++i) count += crowd->getAgent(i)->active ? 1 : 0;
  return count;
}

// Frames a fresh agent takes to cross an open floor at `speed`.
int FramesToCross(float speed) {
  NavigationWorld world;
  world.AddFloor({0, 0, 0}, 20, 6);
  // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and do not
  // compile in a function that returns int.
  EXPECT_TRUE(world.navigation.Build());
  engine::NavMeshAgent& agent = world.AddAgent("Walker", {-8, 0, 0});
  agent.speed = speed;
  // So high that speeding up hardly counts: 4 m/s is reached in 0.04 s. The frame count then
  // depends almost wholly on the speed.
  agent.acceleration = 100.0f;
  EXPECT_TRUE(agent.SetDestination({8, 0, 0}));
  const int frames = world.StepUntilArrived(agent);
  EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.0f);  // with no stopping distance it ends on the point
  EXPECT_NEAR(agent.transform().position().x, 8.0f, 0.01f);
  return frames;
}

}  // namespace

TEST(NavMeshAgent, walks_round_an_obstacle_and_arrives_within_its_stopping_distance) {
  NavigationWorld world;
  world.AddFloor({0, 0, 0}, 20, 20);
  // The wall covers x from -0.5 to 0.5 and z from -5 to 5, right across the straight line. The
  // floor reaches z = 10 on both sides, which leaves room to pass.
  world.AddWall({0, 1, 0}, {1, 2, 10});
  ASSERT_TRUE(world.navigation.Build());
  engine::NavMeshAgent& agent = world.AddAgent("Walker", {-6, 0, 0});
  agent.stoppingDistance = 0.5f;
  ASSERT_TRUE(agent.isOnNavMesh());

  const Vector3 destination{6, 0, 0};
  ASSERT_TRUE(agent.SetDestination(destination));
  EXPECT_TRUE(agent.pathPending());  // the path is planned in the frame's navigation step

  Vector3 last = agent.transform().position();
  float travelled = 0.0f;
  bool enteredWall = false;
  int frames = 0;
  // The limit of 1200 frames, 20 seconds, turns an agent that never arrives into a failed check
  // instead of an endless loop.
  while (frames < 1200 && !NavigationWorld::Arrived(agent)) {
    world.harness.Step();
    ++frames;
    const Vector3 now = agent.transform().position();
    travelled += glm::distance(now, last);
    last = now;
    // Tested in every frame, with the wall's own half sizes, since the end position alone would
    // not show a walk through it.
    enteredWall = enteredWall || (std::abs(now.x) < 0.5f && std::abs(now.z) < 5.0f);
  }
  ASSERT_TRUE(NavigationWorld::Arrived(agent)) << "still " << agent.remainingDistance() << " m to go";
  EXPECT_FALSE(enteredWall);
  // The straight line is 12 m, so the bound is 14.4 m. Round the wall's corners it is about 15.9
  // m, less the 0.5 m stopping distance, which clears the bound.
  EXPECT_GT(travelled, 1.2f * 12.0f);  // round the wall, not through it
  EXPECT_LE(HorizontalDistance(last, destination), agent.stoppingDistance + 0.01f);

  // It halts there by itself.
  world.harness.Step(30);
  // Compared exactly: an agent that has arrived must not drift at all.
  EXPECT_EQ(agent.transform().position(), last);
  EXPECT_EQ(agent.velocity(), Vector3{0.0f});
}

TEST(NavMeshAgent, faces_its_direction_of_travel_only_while_it_turns_itself) {
  for (const bool updateRotation : {true, false}) {
    SCOPED_TRACE(updateRotation);
    NavigationWorld world;
    world.AddFloor({0, 0, 0}, 20, 6);
    ASSERT_TRUE(world.navigation.Build());
    engine::NavMeshAgent& agent = world.AddAgent("Walker", {-8, 0, 0});
    agent.updateRotation = updateRotation;
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));  // along +X, a yaw of 270 degrees

    // 20 frames at 120 degrees a second make 40 degrees, from 360 down to about 320, inside the
    // range checked below. The next 40 frames allow 80 more, enough to finish the 90 degree turn.
    world.harness.Step(20);  // a third of a second: at 120 degrees a second not yet round
    const float partway = agent.transform().eulerAngles().y;
    world.harness.Step(40);
    const float turned = agent.transform().eulerAngles().y;
    if (updateRotation) {
      EXPECT_GT(partway, 280.0f);
      EXPECT_LT(partway, 340.0f);
      EXPECT_NEAR(turned, 270.0f, 1.0f);
    } else {
      // The yaw should still be 0, which may also read as just under 360. Adding 0.5 before the
      // remainder brings both to about 0.5.
      EXPECT_FLOAT_EQ(std::fmod(turned + 0.5f, 360.0f), 0.5f);
    }
  }
}

TEST(NavMeshAgent, warp_reseats_it_at_once_without_walking_and_drops_its_path) {
  NavigationWorld world;
  world.BuildYard();
  engine::NavMeshAgent& agent = world.AddWalker("Walker", {-6, 0, 0}, {6, 0, 0});
  // Gets the agent under way first, so that the warp has a path to drop.
  world.harness.Step(20);

  ASSERT_TRUE(agent.Warp({3, 0, 4}));
  // Read before any step, as the warp has to move the transform immediately.
  EXPECT_LT(glm::distance(agent.transform().position(), Vector3{3, 0, 4}), 0.01f);
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.0f);
  // Half a second in which an agent that had kept its old path would walk off towards (6, 0, 0).
  world.harness.Step(30);
  EXPECT_LT(glm::distance(agent.transform().position(), Vector3{3, 0, 4}), 0.01f);

  EXPECT_FALSE(agent.Warp({50, 0, 50}));
  EXPECT_TRUE(world.harness.Logged(
      LogLevel::Warning,
      "Navigation agent 'Walker' cannot be warped to (50.00, 0.00, 50.00): no navigation mesh near it"));
  // A refused warp leaves the agent where the earlier one put it.
  EXPECT_LT(glm::distance(agent.transform().position(), Vector3{3, 0, 4}), 0.01f);

  // From there it walks on a new path.
  ASSERT_TRUE(agent.SetDestination({3, 0, -4}));
  EXPECT_GT(world.StepUntilArrived(agent), 0);
  EXPECT_LT(HorizontalDistance(agent.transform().position(), {3, 0, -4}), 0.01f);
}

TEST(NavMeshAgent, a_transform_moved_from_outside_reseats_the_agent_before_its_next_path) {
  NavigationWorld world;
  world.BuildYard();
  engine::NavMeshAgent& agent = world.AddWalker("Escort", {-6, 0, 0}, {6, 0, 0});
  world.harness.Step(20);

  // As a sequence puts an escort at its home and sends it off in the same breath.
  agent.transform().SetPosition({-4, 0, 6});
  // The agent has not been told of the move, so it must notice the new transform position before
  // it plans, or the path would start from its old place near z = 0.
  ASSERT_TRUE(agent.SetDestination({4, 0, 6}));
  world.harness.Step();
  // One frame of walking covers at most speed x kFrame, so a larger distance would mean the agent
  // had been pulled back to its old place.
  EXPECT_LT(HorizontalDistance(agent.transform().position(), {-4, 0, 6}), agent.speed * NavigationWorld::kFrame);
  EXPECT_GT(world.StepUntilArrived(agent), 0);
  EXPECT_LT(HorizontalDistance(agent.transform().position(), {4, 0, 6}), 0.01f);
}

TEST(NavMeshAgent, a_held_agent_does_not_move_and_goes_on_when_released) {
  struct Hold {
    const char* name;
    std::function<void(engine::NavMeshAgent&)> hold;
    std::function<void(engine::NavMeshAgent&)> release;
  };
  // Both ways of holding an agent have to behave alike: stopping that agent alone, or stopping
  // game time for everything.
  const Hold holds[] = {
      {"stopped", [](engine::NavMeshAgent& a) { a.isStopped = true; },
       [](engine::NavMeshAgent& a) { a.isStopped = false; }},
      {"time scale 0", [](engine::NavMeshAgent&) { engine::Time::SetTimeScale(0.0f); },
       [](engine::NavMeshAgent&) { engine::Time::SetTimeScale(1.0f); }},
  };
  for (const Hold& hold : holds) {
    SCOPED_TRACE(hold.name);
    NavigationWorld world;
    world.BuildYard();
    engine::NavMeshAgent& agent = world.AddWalker("Walker", {-6, 0, 0}, {6, 0, 0});
    world.harness.Step(30);

    hold.hold(agent);
    // The reference values are read one frame after the hold begins, so what follows is compared
    // with a frame that was already held.
    world.harness.Step();
    const Vector3 held = agent.transform().position();
    const float remaining = agent.remainingDistance();
    world.harness.Step(60);
    EXPECT_EQ(agent.transform().position(), held);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FLOAT_EQ(agent.remainingDistance(), remaining);
    // Makes sure the agent was caught in mid-walk; one that had already arrived would pass the
    // checks above without being held.
    EXPECT_GT(remaining, 1.0f);

    // For the second case this also sets the time scale back to 1, which is not tied to this world
    // and would otherwise stay 0 for the code that runs next.
    hold.release(agent);
    EXPECT_GT(world.StepUntilArrived(agent), 0);
    EXPECT_LT(HorizontalDistance(agent.transform().position(), {6, 0, 0}), 0.01f);
  }
}

TEST(NavMeshAgent, twice_the_speed_takes_about_half_the_frames) {
  const int slow = FramesToCross(2.0f);
  const int fast = FramesToCross(4.0f);
  // Both counts must be positive before the division: slow is the divisor, and neither ratio bound
  // would mean anything without two arrivals.
  ASSERT_GT(slow, 0);
  ASSERT_GT(fast, 0);
  const float ratio = static_cast<float>(fast) / static_cast<float>(slow);
  // 16 m takes about 480 frames at 2 m/s and 240 at 4 m/s, a ratio of 0.5; the margin of 0.1
  // leaves room for starting and stopping.
  EXPECT_GT(ratio, 0.4f) << fast << " against " << slow << " frames";
  EXPECT_LT(ratio, 0.6f) << fast << " against " << slow << " frames";
}

TEST(NavMeshAgent, two_agents_crossing_do_not_pass_through_each_other) {
  NavigationWorld world;
  world.AddFloor({0, 0, 0}, 20, 8);
  ASSERT_TRUE(world.navigation.Build());
  engine::NavMeshAgent& east = world.AddAgent("East", {-6, 0, 0});
  // An offset of 5 cm keeps the meeting from being perfectly symmetrical, yet the two still walk
  // almost head-on and have to give way.
  engine::NavMeshAgent& west = world.AddAgent("West", {6, 0, 0.05f});
  ASSERT_TRUE(east.SetDestination({6, 0, 0}));
  ASSERT_TRUE(west.SetDestination({-6, 0, 0.05f}));

  // Starts above any distance possible on this floor, so the first frame replaces it.
  float closest = 100.0f;
  int frames = 0;
  while (frames < 1500 && !(NavigationWorld::Arrived(east) && NavigationWorld::Arrived(west))) {
    world.harness.Step();
    ++frames;
    closest = std::min(closest, HorizontalDistance(east.transform().position(), west.transform().position()));
  }
  EXPECT_TRUE(NavigationWorld::Arrived(east));
  EXPECT_TRUE(NavigationWorld::Arrived(west));
  // The two must have changed sides; agents that merely stopped in front of each other would also
  // keep their distance.
  EXPECT_GT(east.transform().position().x, 5.0f);
  EXPECT_LT(west.transform().position().x, -5.0f);
  // Two agents touch when their centres are the sum of their radii apart; a tenth of that is
  // allowed as overlap.
  EXPECT_GT(closest, 0.9f * (east.radius + west.radius));
}

TEST(NavMeshAgent, switched_off_it_leaves_the_crowd_and_switched_on_it_is_seated_where_its_transform_is) {
  struct Switch {
    const char* name;
    std::function<void(engine::NavMeshAgent&, bool)> set;
  };
  // Deactivating the whole object and disabling only the agent component must have the same effect
  // on the crowd.
  const Switch switches[] = {
      {"object", [](engine::NavMeshAgent& a, bool on) { a.gameObject().SetActive(on); }},
      {"agent", [](engine::NavMeshAgent& a, bool on) { a.SetEnabled(on); }},
  };
  for (const Switch& toggle : switches) {
    SCOPED_TRACE(toggle.name);
    NavigationWorld world;
    world.BuildYard();
    engine::NavMeshAgent& agent = world.AddWalker("Survivor", {-6, 0, 0}, {6, 0, 0});
    world.harness.Step(10);
    ASSERT_EQ(AgentsInCrowd(world.navigation), 1);

    toggle.set(agent, false);
    // Checked without a step in between: the slot is given up within the call, not in the next
    // frame.
    EXPECT_EQ(AgentsInCrowd(world.navigation), 0);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.SetDestination({6, 0, 0}));
    agent.transform().SetPosition({4, 0, 4});
    world.harness.Step(10);
    // Exact equality, because nothing in navigation may write to the transform while the agent is
    // off.
    EXPECT_EQ(agent.transform().position(), (Vector3{4, 0, 4}));

    toggle.set(agent, true);
    EXPECT_EQ(AgentsInCrowd(world.navigation), 1);
    EXPECT_TRUE(agent.isOnNavMesh());
    // (4, 0, 4) is where the transform was put while the agent was off, so it is seated there and
    // not where it left the crowd.
    EXPECT_LT(glm::distance(agent.transform().position(), Vector3{4, 0, 4}), 0.01f);
    ASSERT_TRUE(agent.SetDestination({4, 0, -4}));
    EXPECT_GT(world.StepUntilArrived(agent), 0);
  }
}

TEST(NavMeshAgent, a_destination_far_from_the_mesh_is_refused_with_a_warning) {
  NavigationWorld world;
  world.BuildYard();
  engine::NavMeshAgent& agent = world.AddAgent("Walker", {0, 0, 0});
  EXPECT_FALSE(agent.SetDestination({40, 0, 0}));
  EXPECT_TRUE(world.harness.Logged(
      LogLevel::Warning, "Navigation agent 'Walker' cannot walk to (40.00, 0.00, 0.00): no navigation mesh near it"));
  EXPECT_FALSE(agent.hasPath());
  EXPECT_TRUE(NavigationWorld::Arrived(agent));  // nothing to wait for
}

TEST(NavMeshAgent, a_destination_it_cannot_reach_ends_its_walk_at_the_nearest_point_it_can) {
  NavigationWorld world;
  world.AddFloor({-5, 0, 0}, 8, 8);  // two yards with a gap of 2 m between them
  world.AddFloor({5, 0, 0}, 8, 8);
  ASSERT_TRUE(world.navigation.Build());
  // The target lies on the mesh, so it is accepted although no path joins the two floors. They
  // cover x from -9 to -1 and from 1 to 9.
  engine::NavMeshAgent& agent = world.AddWalker("Walker", {-6, 0, 0}, {5, 0, 0});
  // Reaching the end of the partial path counts as arriving, so code that waits for the agent does
  // not wait forever.
  EXPECT_GT(world.StepUntilArrived(agent), 0);
  const Vector3 end = agent.transform().position();
  EXPECT_LT(end.x, -1.0f);
  EXPECT_GT(end.x, -2.0f);  // the near edge, short by the agent's radius
}

TEST(NavMeshAgent, an_agent_whose_path_is_reset_halts_where_it_is) {
  NavigationWorld world;
  world.BuildYard();
  engine::NavMeshAgent& agent = world.AddWalker("Walker", {-6, 0, 0}, {6, 0, 0});
  world.harness.Step(30);
  agent.ResetPath();
  EXPECT_FALSE(agent.hasPath());
  EXPECT_TRUE(NavigationWorld::Arrived(agent));
  // One step lets the reset take effect before the resting position is recorded.
  world.harness.Step();
  const Vector3 halted = agent.transform().position();
  world.harness.Step(30);
  EXPECT_LT(glm::distance(agent.transform().position(), halted), 0.01f);
  // Still on the starting side of the yard, so it was the reset that ended the walk and not the
  // destination at x = 6.
  EXPECT_LT(halted.x, 0.0f);
}
