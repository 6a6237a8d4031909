// Walks over the checkpoint's navigation mesh: survivors from the spawn points to the line and the
// checkpoint, along each zone's path through its door, escorts out and back, zombies to the barrier.
// Each walk is judged by arrival and by where the walker stands then, since a walk to a place that
// cannot be reached also "arrives", at the nearest point it can reach.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/world/GameLayers.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Colliders.h"
#include "tests/content/WorldFixture.h"

namespace {

using engine::Vector3;

// Counts the survivors (colliders tagged "NPC") entering the trigger volume on its object.
class SurvivorEntries : public engine::Component {
 public:
  int count = 0;
  void OnTriggerEnter(engine::Collider& other) override { count += other.gameObject().CompareTag("NPC") ? 1 : 0; }
};

class WorldWalk : public testing_support::CheckpointWorldFixture {
 protected:
  static constexpr int kMaxFramesPerLeg = 3000;  // 50 s of walking; the longest leg takes about 15
  static constexpr float kCloseEnough = 0.3f;    // metres from the place, across the ground

  void SetUp() override {
    CheckpointWorldFixture::SetUp();
    engine::GameObject& body = harness.world().CreateObject("Walker");
    body.SetTag("NPC");
    body.SetLayer(content::GameLayers::kNPC);
    auto& capsule = body.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.3f);
    capsule.SetHeight(1.8f);
    capsule.SetCenter({0.0f, 0.9f, 0.0f});
    walker = &body.AddComponent<engine::NavMeshAgent>();
  }

  static float AcrossTheGround(const Vector3& a, const Vector3& b) {
    return glm::length(Vector3{a.x - b.x, 0, a.z - b.z});
  }

  // Puts the walker at `start` without walking; it must be on the mesh there.
  void PlaceAt(const engine::Transform& start) {
    ASSERT_TRUE(walker->Warp(start.position())) << start.gameObject().name();
    harness.Step();
    EXPECT_LT(AcrossTheGround(walker->transform().position(), start.position()), 0.05f) << start.gameObject().name();
  }

  // Walks to each place in turn; every leg must end at its place.
  void WalkThrough(const std::vector<engine::Transform*>& places) {
    for (const engine::Transform* place : places) {
      SCOPED_TRACE("to " + place->gameObject().name());
      ASSERT_TRUE(walker->SetDestination(place->position()));
      int frames = 0;
      while (frames < kMaxFramesPerLeg && !(frames > 0 && Arrived())) {
        harness.Step();
        ++frames;
      }
      ASSERT_TRUE(Arrived()) << "still walking after " << frames << " frames";

      EXPECT_LT(AcrossTheGround(walker->transform().position(), place->position()), kCloseEnough);
    }
  }

  bool Arrived() const { return !walker->pathPending() && walker->remainingDistance() <= walker->stoppingDistance; }

  SurvivorEntries& ListenAt(engine::GameObject& volume) { return volume.AddComponent<SurvivorEntries>(); }

  engine::NavMeshAgent* walker = nullptr;
};

TEST_F(WorldWalk, a_survivor_walks_from_each_spawn_point_to_each_queue_place_and_to_the_checkpoint) {
  std::vector<engine::Transform*> goals = built.queuePositions;
  goals.push_back(built.checkPoint);
  for (engine::Transform* spawn : built.spawnPoints) {
    for (engine::Transform* goal : goals) {
      SCOPED_TRACE(spawn->gameObject().name() + " to " + goal->gameObject().name());
      PlaceAt(*spawn);
      WalkThrough({goal});
    }
  }
}

TEST_F(WorldWalk, the_line_moves_up_place_by_place_and_the_front_survivor_walks_through_the_gate_to_the_checkpoint) {
  SurvivorEntries& gate = ListenAt(*built.gate);
  PlaceAt(*built.queuePositions.back());
  WalkThrough({built.queuePositions[1], built.queuePositions[0]});
  EXPECT_EQ(gate.count, 0);
  WalkThrough({built.checkPoint});
  EXPECT_EQ(gate.count, 1);
}

TEST_F(WorldWalk, a_survivor_walks_each_zone_path_from_the_checkpoint_to_its_end_through_the_door_on_it) {
  const content::ZonePath* paths[] = {&built.quarantinePath, &built.liquidationPath, &built.safePath};
  for (const content::ZonePath* path : paths) {
    SCOPED_TRACE(path->root->name());
    SurvivorEntries& door = ListenAt(*path->door.root);
    PlaceAt(*built.checkPoint);
    WalkThrough(path->waypoints);
    EXPECT_EQ(door.count, 1);
  }
}

TEST_F(WorldWalk, each_escort_walks_from_home_into_its_zone_and_back_home) {
  struct Escort {
    engine::Transform* home;
    const std::vector<engine::Transform*>* out;
    const std::vector<engine::Transform*>* back;
  };
  const Escort escorts[] = {
      {built.quarantineEscortStart, &built.quarantineEscortWaypoints, &built.quarantineEscortReturnWaypoints},
      {built.liquidationEscortStart, &built.liquidationEscortWaypoints, &built.liquidationEscortReturnWaypoints}};
  for (const Escort& escort : escorts) {
    SCOPED_TRACE(escort.home->gameObject().name());
    ASSERT_FALSE(escort.out->empty());
    PlaceAt(*escort.home);
    WalkThrough(*escort.out);
    WalkThrough(*escort.back);
    EXPECT_LT(AcrossTheGround(walker->transform().position(), escort.home->position()), kCloseEnough);
  }
}

TEST_F(WorldWalk, zombies_walk_from_each_spawn_point_to_a_barrier_target_and_on_to_the_breach_target) {
  ASSERT_EQ(built.zombieSpawnPoints.size(), built.zombieTargets.size());
  for (size_t i = 0; i < built.zombieSpawnPoints.size(); ++i) {
    // Each spawn to the target across the road from it, so every target is reached once.
    engine::Transform* target = built.zombieTargets[built.zombieTargets.size() - 1 - i];
    SCOPED_TRACE(built.zombieSpawnPoints[i]->gameObject().name() + " to " + target->gameObject().name());
    PlaceAt(*built.zombieSpawnPoints[i]);
    WalkThrough({target});
  }
  WalkThrough({built.zombieBreachTarget});
}

}  // namespace
