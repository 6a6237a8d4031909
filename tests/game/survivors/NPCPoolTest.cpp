/*
 * Checks how a survivor pool fills its queues, hands survivors out, takes them back and accounts
 * for them. A small scene builds a world with one pool and runs a frame, so the queues exist
 * before a test body goes on. Survivors leave from the front of their type's queue and come back,
 * hidden, at its end. The tests read the pool's dictionary directly and match the exact text of
 * its warnings, so a change to either shows up here.
 */
#include <gtest/gtest.h>

#include "tests/game/survivors/SurvivorLineFixture.h"
#include "tests/support/Harness.h"

using engine::GameObject;
using engine::LogLevel;
using game::NPCPrefabEntry;
using game::NPCType;
using testing_support::Harness;
using testing_support::SurvivorTemplate;

namespace {

// The entries must be in place before EndBuild and the first step, because the pool makes its
// survivors from them in that first frame.
struct PoolScene {
  explicit PoolScene(std::vector<NPCPrefabEntry> entries) {
    harness.world().BeginBuild();
    pool = &harness.world().CreateObject("NPCPool").AddComponent<game::NPCPool>();
    pool->npcPrefabs = std::move(entries);
    harness.world().EndBuild();
    harness.Step();
  }
  Harness harness;
  game::NPCPool* pool = nullptr;
};

}  // namespace

TEST(NPCPool, builds_hidden_queues_per_type_skipping_missing_templates_and_a_later_entry_replaces_an_earlier) {
  SurvivorTemplate male(NPCType::Male);
  PoolScene scene(
      {{NPCType::Male, &male.prefab(), 2}, {NPCType::Female, nullptr, 4}, {NPCType::Male, &male.prefab(), 3}});
  EXPECT_TRUE(scene.harness.Logged(LogLevel::Warning, "[POOL] Skipping NPC type Female — prefab not assigned."));
  ASSERT_EQ(scene.pool->poolDictionary.size(), 1u);
  // Male was listed with 2 and then 3: the later queue stands alone, so 3 remain and not 5. Female
  // has no template and gets no key at all.
  const auto& males = scene.pool->poolDictionary.at(NPCType::Male);
  ASSERT_EQ(males.size(), 3u);
  for (const GameObject* npc : males) {
    EXPECT_FALSE(npc->activeSelf());
    EXPECT_EQ(npc->name(), "SurvivorMale(Clone)");
  }
}

TEST(NPCPool, hands_out_first_in_first_out_and_warns_once_a_type_is_exhausted) {
  SurvivorTemplate male(NPCType::Male);
  PoolScene scene({{NPCType::Male, &male.prefab(), 2}});
  // A copy, not a reference: GetNPC takes survivors out of the queue in the dictionary, and the
  // original order is needed for comparison.
  const auto pooled = scene.pool->poolDictionary.at(NPCType::Male);
  GameObject* first = scene.pool->GetNPC(NPCType::Male);
  GameObject* second = scene.pool->GetNPC(NPCType::Male);
  EXPECT_EQ(first, pooled[0]);
  EXPECT_EQ(second, pooled[1]);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(scene.pool->GetNPC(NPCType::Male), nullptr);
  EXPECT_TRUE(scene.harness.Logged(LogLevel::Warning,
                                   "[POOL] Pool for NPC type 'Male' is empty. Consider increasing initialPoolSize."));

  // Returned in reverse order, so the next two calls show that the order of return decides and not
  // the order of making.
  scene.pool->ReturnNPC(second);
  scene.pool->ReturnNPC(first);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(scene.pool->GetNPC(NPCType::Male), second);
  EXPECT_EQ(scene.pool->GetNPC(NPCType::Male), first);
}

TEST(NPCPool, an_entry_without_a_template_takes_part_in_the_random_type_draw) {
  SurvivorTemplate male(NPCType::Male);
  PoolScene scene({{NPCType::Male, &male.prefab(), 1}, {NPCType::Female, nullptr, 1}});
  // The draw picks among the entries: 1 lands on Female, which has no queue, so the call gives
  // null instead of trying another type.
  scene.harness.QueueRandom({1});
  EXPECT_EQ(scene.pool->GetNPC(), nullptr);
  EXPECT_TRUE(scene.harness.Logged(LogLevel::Warning,
                                   "[POOL] No NPC type 'Female' found in pool dictionary. Available types: Male"));
  scene.harness.QueueRandom({0});
  GameObject* npc = scene.pool->GetNPC();
  ASSERT_NE(npc, nullptr);
  EXPECT_EQ(npc->GetComponent<game::NPCMeta>()->npcType, NPCType::Male);
}

TEST(NPCPool, with_no_entries_there_is_no_type_to_draw) {
  PoolScene scene({});
  EXPECT_EQ(scene.pool->GetNPC(), nullptr);
  EXPECT_TRUE(scene.harness.Logged(LogLevel::Warning, "[POOL] No NPC types available."));
  EXPECT_EQ(scene.pool->GetNPC(NPCType::Female), nullptr);
  EXPECT_TRUE(scene.harness.Logged(LogLevel::Warning,
                                   "[POOL] No NPC type 'Female' found in pool dictionary. Available types: "));
}

TEST(NPCPool, a_returned_survivor_of_an_unpooled_type_gets_a_queue_and_one_without_meta_is_hidden_and_dropped) {
  SurvivorTemplate male(NPCType::Male);
  PoolScene scene({{NPCType::Male, &male.prefab(), 1}});
  GameObject* npc = scene.pool->GetNPC(NPCType::Male);
  // ReturnNPC files a survivor under the type its NPCMeta holds at that moment, so changing it
  // here sends the object to a Female queue that did not exist.
  npc->GetComponent<game::NPCMeta>()->npcType = NPCType::Female;
  scene.pool->ReturnNPC(npc);
  EXPECT_EQ(scene.pool->poolDictionary.at(NPCType::Female).size(), 1u);
  EXPECT_EQ(scene.pool->GetNPC(NPCType::Female), npc);

  GameObject& stranger = scene.harness.world().CreateObject("Stranger");
  scene.pool->ReturnNPC(&stranger);
  EXPECT_FALSE(stranger.activeSelf());
  EXPECT_TRUE(scene.harness.Logged(LogLevel::Warning, "Returned NPC does not have NPCMeta attached."));
  // Both queues were emptied by the calls above, so a stranger filed under either type would show
  // here.
  EXPECT_TRUE(scene.pool->poolDictionary.at(NPCType::Female).empty());
  EXPECT_TRUE(scene.pool->poolDictionary.at(NPCType::Male).empty());
}

TEST(NPCPool, the_account_balances_survivors_waiting_and_out_and_shows_one_returned_twice_or_destroyed) {
  SurvivorTemplate male(NPCType::Male);
  PoolScene scene({{NPCType::Male, &male.prefab(), 3}});
  GameObject* first = scene.pool->GetNPC(NPCType::Male);
  GameObject* second = scene.pool->GetNPC(NPCType::Male);
  scene.pool->ReturnNPC(first);

  game::PoolAccount account = scene.pool->Account();
  EXPECT_EQ(account.pool, "survivors");
  EXPECT_EQ(account.made, 3);
  // Of 3 made, two went out and one came back: 2 idle plus 1 out makes 3 again.
  EXPECT_EQ(account.idle, 2);
  EXPECT_EQ(account.out, 1);
  EXPECT_TRUE(account.Balanced());

  scene.pool->ReturnNPC(first);  // a second return queues it twice
  account = scene.pool->Account();
  EXPECT_EQ(account.doubled, 1);
  EXPECT_FALSE(account.Balanced());

  // A survivor destroyed while out is lost to the pool.
  engine::Destroy(*second);
  scene.harness.Step();
  EXPECT_EQ(scene.pool->Account().lost, 1);
}

TEST(NPCPool, the_queue_a_later_entry_replaces_is_lost_to_the_account) {
  SurvivorTemplate male(NPCType::Male);
  PoolScene scene({{NPCType::Male, &male.prefab(), 2}, {NPCType::Male, &male.prefab(), 1}});
  const game::PoolAccount account = scene.pool->Account();
  EXPECT_EQ(account.made, 3);
  EXPECT_EQ(account.idle, 1);
  // Both entries made survivors, 2 + 1 = 3, but only the last queue is still held, so the first 2
  // count as lost.
  EXPECT_EQ(account.lost, 2);
  EXPECT_FALSE(account.Balanced());
}
