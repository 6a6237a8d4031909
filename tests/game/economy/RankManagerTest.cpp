/*
 * Plays awards through the rank manager and compares its fields, its displays and the stored
 * settings with worked totals. Each test seeds XP and a rank index through Build, which must come
 * first because fixture.rank is null until then, and grants XP with ShowRankMenu. The table's
 * numbers are upper bounds: Guard covers 100 up to but not including 250, so its bar shows (XP -
 * 100) / 150. Stored values and level-up displays change within the award call itself, while
 * progress inside a rank is animated over the following frames.
 */
#include <gtest/gtest.h>

#include "engine/settings/SettingsStore.h"
#include "tests/game/economy/RankFixture.h"

using engine::LogLevel;
using rank_testing::RankFixture;

namespace {
constexpr float kQuarterSecond = 0.25f;  // exact in binary, so the bar's steps land on exact fractions
}

TEST(RankManager, starting_shows_the_stored_rank_everywhere_and_hides_both_panels) {
  RankFixture fixture;
  fixture.Build(160, 1);
  EXPECT_FALSE(fixture.levelUpShown());
  EXPECT_FALSE(fixture.xpPanelShown());
  EXPECT_EQ(RankFixture::ShownBadge(fixture.rank->xpRankUIs), 1);
  EXPECT_EQ(RankFixture::ShownBadge(fixture.rank->topBarRankIcons), 1);
  EXPECT_EQ(RankFixture::ShownBadge(fixture.rank->PauseRankIcons), 1);
  EXPECT_EQ(fixture.rank->topBarRankNameText->text(), "Guard");
  EXPECT_EQ(fixture.rank->PasueRankNameText->text(), "Guard");
  // 160 XP is 60 past Guard's start at 100, out of the 150 the rank spans, so both bars stand at
  // 0.4.
  EXPECT_FLOAT_EQ(fixture.topBar(), 60.0f / 150.0f);
  EXPECT_FLOAT_EQ(fixture.xpBar(), 60.0f / 150.0f);
}

TEST(RankManager, an_award_before_the_manager_has_started_adds_to_the_stored_total) {
  RankFixture fixture;
  // Passing false skips the starting frame, so the award reaches a manager that has not started.
  // The 150 below is 120 stored plus 30 awarded, which shows that the award does not count from
  // zero.
  fixture.Build(120, 1, false);
  fixture.rank->ShowRankMenu(30);
  fixture.scene.harness.Step();  // the manager starts now; the panel of the award stays up
  EXPECT_EQ(engine::Settings::GetInt("XP"), 150);
  EXPECT_TRUE(fixture.xpPanelShown());
  EXPECT_TRUE(fixture.rank->IsBarAnimating());
}

TEST(RankManager, passing_a_threshold_shows_the_level_up_panel_and_stores_rank_and_xp) {
  RankFixture fixture;
  fixture.Build(90, 0);
  // 90 + 20 = 110 passes Rookie's limit of 100. No frame is stepped afterwards, so everything
  // checked below has to be done inside this call.
  fixture.rank->ShowRankMenu(20);

  EXPECT_EQ(fixture.rank->currentRankIndex, 1);
  EXPECT_EQ(engine::Settings::GetInt("RankIndex"), 1);
  EXPECT_EQ(engine::Settings::GetInt("XP"), 110);
  EXPECT_TRUE(fixture.levelUpShown());
  EXPECT_FALSE(fixture.xpPanelShown());
  EXPECT_FALSE(fixture.rank->IsBarAnimating());
  EXPECT_EQ(RankFixture::ShownBadge(fixture.rank->levelUpRankUIs), 1);
  EXPECT_EQ(fixture.rank->levelUpRankNameText->text(), "Guard");
  EXPECT_EQ(RankFixture::ShownBadge(fixture.rank->topBarRankIcons), 1);
  EXPECT_EQ(fixture.rank->topBarRankNameText->text(), "Guard");
  // A level-up sets the top bar directly to the new rank's progress, 10 / 150, without running the
  // animation.
  EXPECT_FLOAT_EQ(fixture.topBar(), (110.0f - 100.0f) / (250.0f - 100.0f));
  EXPECT_EQ(RankFixture::ShownBadge(fixture.rank->PauseRankIcons), 1);

  fixture.rank->HideRankUI();
  EXPECT_FALSE(fixture.levelUpShown());
  EXPECT_FALSE(fixture.xpPanelShown());
}

TEST(RankManager, progress_within_a_rank_fills_both_bars_over_one_second_from_the_first_frame) {
  RankFixture fixture;
  fixture.Build(120, 1);
  // Makes the latest frame a quarter second long before the award. The bar takes its first step
  // inside ShowRankMenu with that frame's length, so without this the first step would have the
  // length of the frame in Build.
  fixture.scene.harness.Step(1, kQuarterSecond);
  fixture.rank->ShowRankMenu(30);

  EXPECT_EQ(engine::Settings::GetInt("XP"), 150);
  EXPECT_TRUE(fixture.xpPanelShown());
  EXPECT_FALSE(fixture.levelUpShown());
  EXPECT_EQ(fixture.rank->xpRankNameText->text(), "Guard");
  // 120 XP is 20 into Guard and 150 XP is 50 into it, so the bar gains 0.2 in all, or 0.05 per
  // quarter.
  const float from = 20.0f / 150.0f, to = 50.0f / 150.0f;
  // The first quarter is taken at once, in the frame the award came in.
  for (int quarter = 1; quarter <= 4; ++quarter) {
    SCOPED_TRACE(quarter);
    const float expected = from + (to - from) * 0.25f * static_cast<float>(quarter);
    EXPECT_FLOAT_EQ(fixture.xpBar(), expected);
    EXPECT_FLOAT_EQ(fixture.topBar(), expected);
    // True even at quarter 4, where the bar already reads 50 / 150: the animation counts as
    // running until one more frame has passed.
    EXPECT_TRUE(fixture.rank->IsBarAnimating());
    fixture.scene.harness.Step(1, kQuarterSecond);
  }
  EXPECT_FALSE(fixture.rank->IsBarAnimating());
  // Compared exactly, unlike the steps above: the bar must finish on the target itself and not on
  // a rounded sum of steps.
  EXPECT_EQ(fixture.xpBar(), to);
  EXPECT_EQ(fixture.topBar(), to);
}

TEST(RankManager, awards_land_on_the_rank_their_total_belongs_to) {
  struct Case {
    const char* what;
    int xp, rankIndex, award;
    int expectedXP, expectedRank;
    bool levelUp;
    float barAtEnd;
  };
  // 90 + 200 = 290 passes both 100 and 250 in one award and lands on index 2. The last rank's bar
  // is full there although 290 is below its 500, and an award at that rank is dropped, so 600 + 50
  // stays 600.
  const Case cases[] = {
      {"two thresholds at once", 90, 0, 200, 290, 2, true, 1.0f},
      {"a total equal to maxXP belongs to the next rank", 240, 1, 10, 250, 2, true, 1.0f},
      {"an award of 0 still shows the XP panel", 120, 1, 0, 120, 1, false, 20.0f / 150.0f},
      {"just below a threshold", 0, 0, 99, 99, 0, false, 0.99f},
      {"the last rank shows a full bar", 600, 2, 50, 600, 2, false, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RankFixture fixture;
    fixture.Build(c.xp, c.rankIndex);
    fixture.rank->ShowRankMenu(c.award);
    // Outlasts the one-second fill, so the bar read below has come to rest.
    fixture.scene.harness.StepSeconds(1.5f);
    EXPECT_EQ(fixture.rank->currentXP, c.expectedXP);
    EXPECT_EQ(fixture.rank->currentRankIndex, c.expectedRank);
    EXPECT_EQ(engine::Settings::GetInt("XP"), c.expectedXP);
    EXPECT_EQ(engine::Settings::GetInt("RankIndex"), c.expectedRank);
    EXPECT_EQ(fixture.levelUpShown(), c.levelUp);
    EXPECT_EQ(fixture.xpPanelShown(), !c.levelUp);
    EXPECT_FLOAT_EQ(fixture.topBar(), c.barAtEnd);
  }
}

TEST(RankManager, an_award_at_the_last_rank_writes_nothing) {
  RankFixture fixture;
  fixture.Build(600, 2);
  // With the key gone, even a write of the unchanged 600 would show, because it would bring the
  // key back. The Save that follows clears the unsaved mark, so a later one could only come from
  // the award.
  engine::Settings::DeleteKey("XP");
  engine::Settings::Save();
  fixture.rank->ShowRankMenu(50);
  EXPECT_FALSE(engine::Settings::HasKey("XP"));
  EXPECT_FALSE(fixture.scene.harness.engine().settings().hasUnsavedChanges());
  EXPECT_FLOAT_EQ(fixture.xpBar(), 1.0f);
}

TEST(RankManager, a_new_award_stops_the_running_bar_before_it_starts_its_own) {
  RankFixture fixture;
  fixture.Build(120, 1);
  fixture.scene.harness.Step(1, kQuarterSecond);
  fixture.rank->ShowRankMenu(30);  // 20/150 towards 50/150
  fixture.scene.harness.Step(1, kQuarterSecond);
  // The running bar has reached 35 / 150 by now. The new one does not go on from there but starts
  // at the progress of the total before this award, 50 / 150, and takes its first quarter at once.
  fixture.rank->ShowRankMenu(30);  // from 150 (50/150) towards 180 (80/150)
  EXPECT_FLOAT_EQ(fixture.xpBar(), (50.0f + 30.0f * 0.25f) / 150.0f);
  fixture.scene.harness.Step(6, kQuarterSecond);
  EXPECT_EQ(fixture.xpBar(), 80.0f / 150.0f);

  // A rank gained while the bar still moves: the top bar keeps the new rank's progress.
  fixture.rank->ShowRankMenu(10);
  // The bar is now on its way to 90 / 150, the progress of 190 XP within Guard.
  fixture.scene.harness.Step(1, kQuarterSecond);
  fixture.rank->ShowRankMenu(80);  // 190 + 80 = 270: the last rank, whose bar is full
  // Two seconds are enough for an animation left running to overwrite the top bar with 90 / 150,
  // so a full bar shows that the level-up ended it.
  fixture.scene.harness.Step(8, kQuarterSecond);
  EXPECT_FALSE(fixture.rank->IsBarAnimating());
  EXPECT_EQ(fixture.topBar(), 1.0f);
}

TEST(RankManager, a_stored_rank_outside_the_table_is_clamped_with_a_warning) {
  struct Case {
    int stored, expected;
  };
  for (const Case& c : {Case{7, 2}, Case{-3, 0}}) {
    SCOPED_TRACE(c.stored);
    RankFixture fixture;
    // With 0 XP, a stored 7 still gives rank 2: the index is clamped to the table and not worked
    // out again from the XP.
    fixture.Build(0, c.stored);
    EXPECT_EQ(fixture.rank->currentRankIndex, c.expected);
    EXPECT_EQ(RankFixture::ShownBadge(fixture.rank->topBarRankIcons), c.expected);
    EXPECT_TRUE(fixture.scene.harness.Logged(
        LogLevel::Warning, "[RankManager] Stored RankIndex " + std::to_string(c.stored) +
                               " is outside the rank table (0 to 2); using rank " + std::to_string(c.expected)));
  }
}

TEST(RankManager, an_award_is_on_disk_at_once_so_a_killed_process_keeps_it) {
  RankFixture fixture;
  fixture.Build(90, 0);
  fixture.rank->ShowRankMenu(20);
  // 110 + 5 stays within Guard, so this covers saving without a level-up as well. No frame or
  // explicit Save follows before the file is read.
  fixture.rank->ShowRankMenu(5);
  // A second store on the same file sees only what has reached the disk.
  engine::SettingsStore onDisk(fixture.scene.harness.dataDirectory() / "settings.db");
  EXPECT_EQ(onDisk.GetInt("XP"), 115);
  EXPECT_EQ(onDisk.GetInt("RankIndex"), 1);
}

TEST(RankManager, bad_awards_and_a_missing_table_change_nothing_and_are_logged) {
  RankFixture fixture;
  fixture.Build(120, 1);
  fixture.rank->ShowRankMenu(-40);
  EXPECT_EQ(fixture.rank->currentXP, 120);
  EXPECT_TRUE(fixture.scene.harness.Logged(LogLevel::Warning,
                                           "[RankManager] An award of -40 XP counts as 0: XP never goes down"));

  // 500 XP would pass the remaining threshold, so an unchanged total shows that the award is
  // dropped before anything is added or stored.
  fixture.rank->rankDatabase = nullptr;
  fixture.rank->ShowRankMenu(500);
  EXPECT_EQ(fixture.rank->currentXP, 120);
  EXPECT_EQ(engine::Settings::GetInt("XP"), 120);
  EXPECT_TRUE(fixture.scene.harness.Logged(LogLevel::Error, "[RankManager] 'RankManager' has no rank table"));
}
