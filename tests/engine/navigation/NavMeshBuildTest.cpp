/*
 * Checks when walkable surfaces become a navigation mesh: on a direct Build() call, on a scene
 * load, and in the frame after an obstacle appears. Each test makes its own NavigationWorld,
 * places surfaces in it and then uses agents as probes, because isOnNavMesh(), SetDestination()
 * and Warp() tell whether the mesh covers a place. Walks are played out by stepping the harness
 * frame by frame. Warnings and the number of builds are read from the captured log.
 */
#include <gtest/gtest.h>

#include "tests/engine/navigation/NavigationFixture.h"

using engine::LogLevel;
using engine::Vector3;
using testing_support::NavigationWorld;

namespace {

// Asks for a path in its first start, as game components do.
struct WalksAtStart : engine::Component {
  // Keeps what SetDestination() returned, so it is false both while Start() has not run and when
  // the destination was refused.
  bool asked = false;
  void Start() override { asked = gameObject().GetComponent<engine::NavMeshAgent>()->SetDestination({6, 1.5f, 0}); }
};

}  // namespace

TEST(NavMeshBuild, without_walkable_surfaces_it_warns_and_agents_are_not_on_the_mesh) {
  NavigationWorld world;
  engine::NavMeshAgent& agent = world.AddAgent("Walker", {0, 0, 0});
  EXPECT_FALSE(world.navigation.Build());
  EXPECT_TRUE(world.harness.Logged(LogLevel::Warning, "Navigation mesh not built: there is no walkable surface"));
  EXPECT_FALSE(world.navigation.hasNavMesh());
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.SetDestination({1, 0, 0}));
  EXPECT_FALSE(agent.Warp({1, 0, 0}));
  // The two refused calls must leave nothing behind that moves the agent later, hence the exact
  // comparison after five frames.
  world.harness.Step(5);
  EXPECT_EQ(agent.transform().position(), Vector3{0.0f});
}

TEST(NavMeshBuild, a_scene_load_builds_the_mesh_from_surfaces_placed_by_their_transforms) {
  NavigationWorld world;
  engine::SceneManager& scenes = world.harness.engine().scenes();
  scenes.Register({"Yard", {}, [](engine::World& w) {
                     // A strip 20 m long along z, turned to run along x, its top 1.5 m up.
                     engine::GameObject& floor = w.CreateObject("Floor");
                     // The slab is 0.2 m thick, so a centre at 1.4 puts its top at 1.4 + 0.1 =
                     // 1.5, the height the walker is given.
                     floor.transform().SetPosition({0, 1.4f, 0});
                     // The quarter turn swaps the 4 by 20 footprint: x now runs from -10 to 10 and
                     // z from -2 to 2.
                     floor.transform().SetEulerAngles({0, 90, 0});
                     floor.AddComponent<engine::NavMeshSurface>().size = {4, 0.2f, 20};
                     engine::GameObject& walker = w.CreateObject("Walker");
                     walker.transform().SetPosition({-6, 1.5f, 0});
                     walker.AddComponent<engine::NavMeshAgent>();
                     walker.AddComponent<WalksAtStart>();
                   }});
  scenes.Register({"Empty", {}, [](engine::World&) {}});
  // The test never calls Build() itself; the load must leave the mesh ready, as the agent is
  // checked before the first step.
  ASSERT_TRUE(scenes.LoadSceneImmediately("Yard"));

  engine::GameObject* walker = world.harness.world().Find("Walker");
  ASSERT_NE(walker, nullptr);
  auto& agent = *walker->GetComponent<engine::NavMeshAgent>();
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_NEAR(agent.transform().position().y, 1.5f, 0.01f);
  world.harness.Step();
  EXPECT_TRUE(walker->GetComponent<WalksAtStart>()->asked);
  EXPECT_GT(world.StepUntilArrived(agent), 0);
  EXPECT_NEAR(agent.transform().position().x, 6.0f, 0.01f);
  EXPECT_TRUE(agent.Warp({-8, 1.5f, 0}));
  EXPECT_FALSE(agent.Warp({0, 1.5f, 7}));  // where the strip would lie unturned

  // A scene that has no use for a mesh gets none, and no warning.
  engine::LogCapture::Clear();
  ASSERT_TRUE(scenes.LoadSceneImmediately("Empty"));
  EXPECT_FALSE(world.navigation.hasNavMesh());
  EXPECT_EQ(world.harness.LoggedCount(LogLevel::Warning, "Navigation mesh not built: there is no walkable surface"),
            0u);
}

TEST(NavMeshBuild, a_triangle_surface_is_walkable_where_its_triangles_lie_even_under_a_mirroring_transform) {
  // A scale of -1 in x flips the winding, so triangles that face up at 1 would face down if their
  // order were taken as it stands. The deck is symmetric and covers x from 15 to 25 either way.
  for (const float mirror : {1.0f, -1.0f}) {
    SCOPED_TRACE(mirror);
    NavigationWorld world;
    engine::GameObject& deck = world.harness.world().CreateObject("Deck");
    deck.transform().SetPosition({20, 0, 0});
    deck.transform().SetLocalScale({mirror, 1, 1});
    auto& surface = deck.AddComponent<engine::NavMeshSurface>();
    surface.shape = engine::NavMeshSurface::Shape::Triangles;
    surface.vertices = {{-5, 0.5f, -5}, {5, 0.5f, -5}, {5, 0.5f, 5}, {-5, 0.5f, 5}};
    surface.indices = {0, 3, 2, 0, 2, 1, 0, 2, 9};  // the last names a vertex the deck does not have
    ASSERT_TRUE(world.navigation.Build());
    EXPECT_TRUE(world.harness.Logged(LogLevel::Warning,
                                     "Walkable surface 'Deck': skipped 1 triangles with vertex indices out of range"));

    // At mirror 1 this walk follows the diagonal the two good triangles share; at -1 it crosses
    // from one triangle to the other.
    engine::NavMeshAgent& agent = world.AddWalker("Walker", {23, 0.5f, 3}, {17, 0.5f, -3});
    EXPECT_NEAR(agent.transform().position().y, 0.5f, 0.01f);
    EXPECT_GT(world.StepUntilArrived(agent), 0);
    EXPECT_LT(glm::distance(agent.transform().position(), Vector3{17, 0.5f, -3}), 0.01f);

    // Added after the build, 15 m short of the deck's nearest edge at x = 15.
    engine::NavMeshAgent& stray = world.AddAgent("Stray", {0, 0, 0});
    EXPECT_FALSE(stray.isOnNavMesh());
    EXPECT_TRUE(world.harness.Logged(
        LogLevel::Warning,
        "Navigation agent 'Stray' is too far from the navigation mesh to be placed at (0.00, 0.00, 0.00)"));
  }
}

TEST(NavMeshBuild, an_obstacle_switched_on_rebuilds_the_mesh_next_frame_and_agents_keep_their_destinations) {
  NavigationWorld world;
  world.BuildYard();
  engine::NavMeshAgent& agent = world.AddWalker("Walker", {-6, 0, 0}, {6, 0, 0});
  world.harness.Step(10);
  EXPECT_EQ(NavigationWorld::MeshesBuilt(), 1);
  const float straight = agent.remainingDistance();
  EXPECT_LT(straight, 12.0f);

  // The wall spans z from -5 to 5 on a floor reaching from -10 to 10, so a way stays open at both
  // ends.
  world.AddWall({0, 1, 0}, {1, 2, 10});
  world.harness.Step();
  EXPECT_EQ(NavigationWorld::MeshesBuilt(), 2);
  world.harness.Step(5);
  EXPECT_TRUE(agent.hasPath());
  // Passing the wall's end at z = 5 makes the whole trip at least 2 * sqrt(6 * 6 + 5 * 5), about
  // 15.6 m, instead of 12.
  EXPECT_GT(agent.remainingDistance(), straight + 1.0f);  // now round the wall

  bool enteredWall = false;
  // Stepped by hand instead of with StepUntilArrived(), so that the position can be checked in
  // every frame of the walk.
  for (int frame = 0; frame < 1200 && !NavigationWorld::Arrived(agent); ++frame) {
    world.harness.Step();
    const Vector3 now = agent.transform().position();
    enteredWall = enteredWall || (std::abs(now.x) < 0.5f && std::abs(now.z) < 5.0f);
  }
  EXPECT_TRUE(NavigationWorld::Arrived(agent));
  EXPECT_FALSE(enteredWall);
  EXPECT_LT(glm::distance(agent.transform().position(), Vector3{6, 0, 0}), 0.01f);
}
