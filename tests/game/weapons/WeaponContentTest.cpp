// The game's bullet and effect templates in their caches: a burst of fire leaves its effects, and
// the effects go back to their caches by themselves, so a long fight never runs them dry.

#include <gtest/gtest.h>

#include "content/weapons/WeaponEffects.h"
#include "content/world/GameLayers.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Colliders.h"
#include "game/weapons/UniversalBullet.h"
#include "tests/game/weapons/WeaponsFixture.h"

using engine::LogLevel;
using testing_support::Harness;
using namespace weapons_testing;

TEST(WeaponContent, fire_at_a_wall_leaves_sparks_and_holes_that_go_back_to_their_caches_when_done) {
  Harness harness;
  content::NameGameLayers();
  game::Spawner& spawner = content::AddWeaponCaches(harness.world());
  ASSERT_EQ(spawner.caches.size(), 6u);
  engine::GameObject& wall = harness.world().CreateObject("Wall");
  wall.SetLayer(content::GameLayers::kEnvironment);
  wall.transform().SetPosition({0, 1, -30});
  wall.AddComponent<engine::BoxCollider>().SetSize({10, 4, 0.1f});

  for (int shot = 0; shot < 10; ++shot) {
    game::Spawner::Spawn(content::BulletPrefab(), {0, 1, 0}, engine::LookRotation(engine::kForward));
    harness.Step(2);
  }
  harness.Step(5);
  EXPECT_EQ(ActiveCopies(spawner, 0), 0);   // every bullet hit and came back
  EXPECT_GT(ActiveCopies(spawner, 2), 0);   // sparks
  EXPECT_EQ(ActiveCopies(spawner, 4), 10);  // holes
  for (const auto& hole : spawner.caches[4].objects) {
    if (hole->activeSelf()) {
      EXPECT_EQ(hole->transform().parent(), &wall.transform());
    }
  }

  harness.StepSeconds(1.5f);
  EXPECT_EQ(ActiveCopies(spawner, 2), 0);  // the sparks and dust have faded
  harness.StepSeconds(20.0f);
  EXPECT_EQ(ActiveCopies(spawner, 4), 0);  // the holes have gone
  EXPECT_FALSE(LoggedPart(LogLevel::Warning, "exceeds cache size"));
}

TEST(WeaponContent, a_spent_case_falls_and_is_taken_back_after_a_few_seconds) {
  Harness harness;
  game::Spawner& spawner = content::AddWeaponCaches(harness.world());
  engine::GameObject& floor = harness.world().CreateObject("Floor");
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<engine::BoxCollider>().SetSize({10, 1, 10});
  engine::GameObject& spent = game::Spawner::Spawn(content::BulletCasePrefab(), {0, 1.5f, 0}, {});
  harness.StepSeconds(1.5f);
  EXPECT_TRUE(spent.activeSelf());
  EXPECT_NEAR(spent.transform().position().y, 0.0f, 0.05f);  // lying on the floor
  harness.StepSeconds(2.0f);
  EXPECT_FALSE(spent.activeSelf());
  EXPECT_EQ(ActiveCopies(spawner, 1), 0);
}
