/*
 * Checks the checkpoint's rank table as data, then feeds CheckRising a small broken table to see
 * that each bad step is logged under the caller's tag.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/economy/RankTable.h"
#include "game/economy/RankDatabase.h"
#include "tests/support/Harness.h"

TEST(RankTable, ten_named_ranks_with_rising_thresholds) {
  testing_support::Harness harness;
  const game::RankDatabase& table = content::CheckpointRankTable();
  ASSERT_EQ(table.ranks.size(), 10u);
  EXPECT_TRUE(table.CheckRising("RankTable"));
  // The set drops duplicates, so equal sizes below mean that no two ranks share a name.
  std::set<std::string> names;
  for (const game::RankData& rank : table.ranks) {
    EXPECT_FALSE(rank.rankName.empty());
    names.insert(rank.rankName);
  }
  EXPECT_EQ(names.size(), table.ranks.size());
  // The tutorial's 50 XP alone does not make the first rank.
  EXPECT_EQ(table.RankFor(50), 0);
}

TEST(RankTable, a_table_that_does_not_rise_is_reported) {
  testing_support::Harness harness;
  // B only equals A and C falls below B: an equal threshold counts as not rising, and each rank is
  // compared with the one just before it.
  const game::RankDatabase table{{{"A", 100}, {"B", 100}, {"C", 90}}};
  EXPECT_FALSE(table.CheckRising("RankManager"));
  EXPECT_TRUE(
      harness.Logged(engine::LogLevel::Warning, "[RankManager] Rank 1 'B' ends at 100 XP, not above rank 0 (100 XP)"));
  EXPECT_TRUE(
      harness.Logged(engine::LogLevel::Warning, "[RankManager] Rank 2 'C' ends at 90 XP, not above rank 1 (100 XP)"));
}
