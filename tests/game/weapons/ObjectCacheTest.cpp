// The object cache: copies made up front and handed out in turn, taken back instead of destroyed.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Handles.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/CachedEffect.h"
#include "tests/game/weapons/WeaponsFixture.h"
#include "tests/support/VectorExpectations.h"

using engine::LogLevel;
using engine::Vector3;
using game::Spawner;
using testing_support::Harness;
using namespace weapons_testing;

namespace {

// Counts how often its object is switched on and off.
struct ActivationCounter : engine::Component {
  // On an active object enables is one ahead of disables; on a switched-off one they are equal.
  int enables = 0;
  int disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

// The function-local static is built on first use and keeps one address, so the cache entry made
// from &Spark() and a later Spawn(Spark()) name the same template in every test.
const engine::Prefab& Spark() {
  static const engine::Prefab prefab =
      MakeTemplate("Spark", [](engine::GameObject& copy) { copy.AddComponent<ActivationCounter>(); });
  return prefab;
}

const engine::Prefab& Debris() {
  static const engine::Prefab prefab = MakeTemplate("Debris");
  return prefab;
}

// Compared as a whole line, including the 10, so a test that expects it must use a cache of
// exactly ten Sparks.
constexpr const char* kExhausted = "Spawn of Spark exceeds cache size of 10! Reusing active object.";

}  // namespace

// Copies carry their index in their name, so the order of hand-outs can be read from the names
// alone.
TEST(ObjectCache, copies_are_made_switched_off_named_by_index_and_handed_out_in_turn_with_their_pose) {
  Harness harness;
  Spawner& spawner = AddSpawner(harness, {{&Spark(), 3}});
  ASSERT_EQ(spawner.caches[0].objects.size(), 3u);
  EXPECT_EQ(ActiveCopies(spawner, 0), 0);
  ASSERT_NE(FindCopy(spawner, "Spark_2"), nullptr);

  const engine::Quaternion turned = engine::QuaternionFromEuler({0, 90, 0});
  engine::GameObject& first = Spawner::Spawn(Spark(), {1, 2, 3}, turned);
  EXPECT_EQ(first.name(), "Spark_0");
  EXPECT_TRUE(first.activeInHierarchy());
  EXPECT_TRUE(spawner.IsHandedOut(first));
  testing_support::ExpectNear(first.transform().position(), {1, 2, 3});
  // Comparing the turned forward vector avoids comparing quaternions, where q and -q are the same
  // rotation.
  testing_support::ExpectNear(first.transform().forward(), turned * engine::kForward);
  EXPECT_EQ(Spawner::Spawn(Spark(), {}, {}).name(), "Spark_1");
  EXPECT_EQ(Spawner::Spawn(Spark(), {}, {}).name(), "Spark_2");

  // Spark_1 returned: the next search starts at Spark_0 (in use) and stops at Spark_1.
  Spawner::Destroy(*FindCopy(spawner, "Spark_1"));
  // Checked without a step in between: taking a copy back switches it off at once.
  EXPECT_FALSE(FindCopy(spawner, "Spark_1")->activeSelf());
  EXPECT_EQ(Spawner::Spawn(Spark(), {}, {}).name(), "Spark_1");
}

TEST(ObjectCache, the_eleventh_of_ten_reuses_the_latest_copy_after_one_warning) {
  Harness harness;
  Spawner& spawner = AddSpawner(harness, {{&Spark(), 10}});
  // Uses up the whole cache in turn, which makes Spark_9 the latest copy and must not warn yet.
  for (int i = 0; i < 10; ++i) Spawner::Spawn(Spark(), {}, {});
  EXPECT_FALSE(harness.Logged(LogLevel::Warning, kExhausted));

  engine::GameObject& latest = *FindCopy(spawner, "Spark_9");
  auto* counter = latest.GetComponent<ActivationCounter>();
  // The active copy has been switched on once more than off. With 1 on and 0 off before, reuse
  // gives 1 off and then 2 on, which is why disables is later compared with enablesBefore itself.
  const int enablesBefore = counter->enables;
  engine::GameObject& eleventh = Spawner::Spawn(Spark(), {5, 0, 0}, {});
  EXPECT_EQ(&eleventh, &latest);
  EXPECT_TRUE(harness.Logged(LogLevel::Warning, kExhausted));
  // Taken back and handed out again, so its switch-on logic runs with the new pose.
  EXPECT_EQ(counter->enables, enablesBefore + 1);
  EXPECT_EQ(counter->disables, enablesBefore);
  EXPECT_TRUE(eleventh.activeInHierarchy());
  // Still ten: the extra request was met from the cache, and no eleventh copy was made.
  EXPECT_EQ(ActiveCopies(spawner, 0), 10);

  // The twelfth request exhausts the cache as well, but the warning count stays at 1, so sustained
  // fire does not flood the log.
  Spawner::Spawn(Spark(), {}, {});
  EXPECT_EQ(harness.LoggedCount(LogLevel::Warning, kExhausted), 1u);
}

TEST(ObjectCache, returning_a_copy_twice_or_one_never_handed_out_leaves_it_free_in_its_cache) {
  Harness harness;
  Spawner& spawner = AddSpawner(harness, {{&Spark(), 2}});
  engine::GameObject& spark = Spawner::Spawn(Spark(), {}, {});
  // A Ref turns false once its object is destroyed, which a plain C++ reference cannot show. The
  // refs are therefore tested before anything is read through them.
  engine::Ref<engine::GameObject> sparkRef = spark;
  engine::Ref<engine::GameObject> neverHandedOut = *FindCopy(spawner, "Spark_1");
  Spawner::Destroy(spark);
  // The second return finds the copy no longer handed out. It must not fall through to the real
  // destruction that uncached objects get.
  Spawner::Destroy(spark);
  Spawner::Destroy(*neverHandedOut);
  // A real destruction would show in the refs after a step, so the frame has to pass before they
  // are checked.
  harness.Step();
  ASSERT_TRUE(sparkRef);
  ASSERT_TRUE(neverHandedOut);
  EXPECT_FALSE(sparkRef->activeSelf());
  EXPECT_TRUE(spawner.IsCached(spark));
  EXPECT_FALSE(spawner.IsHandedOut(spark));
  // Both are still served: two hand-outs, no exhaustion.
  Spawner::Spawn(Spark(), {}, {});
  // With a cache of two, both hand-outs succeed without the exhaustion warning only if neither
  // return lost or blocked a copy.
  Spawner::Spawn(Spark(), {}, {});
  EXPECT_EQ(ActiveCopies(spawner, 0), 2);
  EXPECT_FALSE(LoggedPart(LogLevel::Warning, "exceeds cache size"));
}

TEST(ObjectCache, a_template_without_a_cache_or_a_scene_without_a_spawner_creates_and_destroys_for_real) {
  for (bool withSpawner : {true, false}) {
    SCOPED_TRACE(withSpawner ? "template without a cache" : "no Spawner");
    Harness harness;
    if (withSpawner) AddSpawner(harness, {{&Spark(), 2}});
    engine::GameObject& debris = Spawner::Spawn(Debris(), {0, 1, 0}, {});
    // The "(Clone)" suffix marks an object created fresh; a cached copy would be called Debris_0.
    EXPECT_EQ(debris.name(), "Debris(Clone)");
    testing_support::ExpectNear(debris.transform().position(), {0, 1, 0});
    engine::Ref<engine::GameObject> ref = debris;
    Spawner::Destroy(debris);
    harness.Step();
    EXPECT_FALSE(ref);
  }
}

TEST(ObjectCache, a_cache_below_one_is_refused_with_an_error_and_its_template_is_created_fresh) {
  Harness harness;
  // The refused entry comes first, to show that the valid Debris cache after it is still filled
  // and served.
  Spawner& spawner = AddSpawner(harness, {{&Spark(), 0}, {&Debris(), 1}});
  EXPECT_TRUE(harness.Logged(
      LogLevel::Error,
      "[Spawner] Cache of Spark has size 0; a cache needs at least 1 object, so Spark is created fresh"));
  EXPECT_TRUE(spawner.caches[0].objects.empty());
  EXPECT_EQ(Spawner::Spawn(Spark(), {}, {}).name(), "Spark(Clone)");
  EXPECT_EQ(Spawner::Spawn(Debris(), {}, {}).name(), "Debris_0");
}

TEST(ObjectCache, a_copy_destroyed_with_what_it_was_attached_to_is_made_again) {
  Harness harness;
  Spawner& spawner = AddSpawner(harness, {{&Debris(), 1}});
  engine::GameObject& boss = harness.world().CreateObject("Boss");
  engine::GameObject& hole = Spawner::Spawn(Debris(), {}, {});
  // Parenting ties the copy's life to the boss, as with a bullet hole on a body: destroying the
  // boss destroys it too.
  hole.transform().SetParent(&boss.transform());
  engine::Destroy(boss);
  harness.Step();

  // After the step above, the reference hole is dangling and must not be used. This spawn finds
  // the empty slot and fills it with a new copy of the same index and name.
  engine::GameObject& next = Spawner::Spawn(Debris(), {0, 0, 2}, {});
  EXPECT_EQ(next.name(), "Debris_0");
  EXPECT_TRUE(next.activeInHierarchy());
  EXPECT_EQ(next.transform().parent(), nullptr);
  EXPECT_TRUE(spawner.caches[0].objects[0]);
  EXPECT_EQ(spawner.activeCachedObjects.size(), 1u);  // the destroyed copy is forgotten
}

TEST(ObjectCache, a_copy_still_on_a_switched_off_object_is_free_and_comes_back_loose) {
  Harness harness;
  // A cache of one leaves no other copy to serve: the request below must reclaim the hole, and the
  // missing warning shows that it counted as free.
  Spawner& spawner = AddSpawner(harness, {{&Debris(), 1}});
  engine::GameObject& zombie = harness.world().CreateObject("Zombie");
  engine::GameObject& hole = Spawner::Spawn(Debris(), {}, {});
  hole.transform().SetParent(&zombie.transform());
  zombie.SetActive(false);  // back into its pool, hole and all

  engine::GameObject& next = Spawner::Spawn(Debris(), {3, 0, 0}, {});
  EXPECT_EQ(&next, &hole);
  // Still under the switched-off zombie, the copy would be inactive in the hierarchy whatever its
  // own switch said.
  EXPECT_EQ(next.transform().parent(), nullptr);
  EXPECT_TRUE(next.activeInHierarchy());
  testing_support::ExpectNear(next.transform().position(), {3, 0, 0});
  EXPECT_FALSE(LoggedPart(LogLevel::Warning, "exceeds cache size"));
  (void)spawner;
}

TEST(CachedEffect, an_effect_plays_on_every_hand_out_and_goes_back_when_its_particles_fade_or_its_lifetime_ends) {
  static const engine::Prefab burst = MakeTemplate("Burst", [](engine::GameObject& copy) {
    auto& particles = copy.AddComponent<engine::ParticleSystem>();
    // Emission ends at 0.1 s and a particle lives 0.3 s, so the last one fades at about 0.4 s. The
    // checks in each round fall at 0.05, 0.25, 0.55 and 1.05 s, on both sides of that and of the
    // decal's 1 s lifetime.
    particles.duration = 0.1f;
    particles.emissionRate = 100.0f;
    particles.startLifetime = 0.3f;
    copy.AddComponent<game::CachedEffect>();
  });
  static const engine::Prefab hole =
      MakeTemplate("Hole", [](engine::GameObject& copy) { copy.AddComponent<game::CachedEffect>().lifetime = 1.0f; });
  Harness harness;
  Spawner& spawner = AddSpawner(harness, {{&burst, 2}, {&hole, 2}});

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    engine::GameObject& effect = Spawner::Spawn(burst, {}, {});
    engine::GameObject& decal = Spawner::Spawn(hole, {}, {});
    harness.StepSeconds(0.05f);
    EXPECT_GT(effect.GetComponent<engine::ParticleSystem>()->particleCount(), 0);
    harness.StepSeconds(0.2f);
    EXPECT_TRUE(effect.activeSelf());  // particles still fading
    harness.StepSeconds(0.3f);
    EXPECT_FALSE(effect.activeSelf());
    EXPECT_TRUE(decal.activeSelf());
    harness.StepSeconds(0.5f);
    EXPECT_FALSE(decal.activeSelf());
  }
  EXPECT_EQ(ActiveCopies(spawner, 0) + ActiveCopies(spawner, 1), 0);
}

TEST(ObjectCache, the_account_counts_free_and_handed_out_copies_and_a_stray_map_entry_as_doubled) {
  Harness harness;
  Spawner& spawner = AddSpawner(harness, {{&Spark(), 3}, {&Debris(), 1}});
  engine::GameObject& boss = harness.world().CreateObject("Boss");
  Spawner::Spawn(Spark(), {}, {});
  engine::GameObject& hole = Spawner::Spawn(Debris(), {}, {});
  hole.transform().SetParent(&boss.transform());
  engine::Destroy(boss);  // the hole waits to be made again: free, not lost
  harness.Step();

  game::PoolAccount account = spawner.Account();
  // Three Sparks and one Debris were made. One Spark is out; the other two and the destroyed
  // Debris slot count as idle, so 1 + 3 = 4 balances.
  EXPECT_EQ(account.made, 4);
  EXPECT_EQ(account.out, 1);
  EXPECT_EQ(account.idle, 3);
  EXPECT_TRUE(account.Balanced());

  // An all-ones key belongs to none of the copies here, so the map claims a hand-out that no cache
  // slot backs up.
  spawner.activeCachedObjects[~uint64_t{0}] = true;
  account = spawner.Account();
  EXPECT_EQ(account.doubled, 1);
  EXPECT_FALSE(account.Balanced());
}
