// The scanning run played end to end by the built-in player through the game binary: the oracle
// settles whole waves with every decision right, watches the rewarded advertisement that doubles each
// clean wave, and the saved money is the start plus what each settlement added, as the run's account
// tells. The run starts at the splash and goes through the
// menu, where the scanning mode is open ("Scanning" stored), as a person would.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/settings/SettingsStore.h"
#include "tests/support/GameProcess.h"
#include "tests/support/Harness.h"

using testing_support::RunGame;

namespace {

// Runs the game binary with a fixed seed and a chosen player policy, then checks the JSON account
// that the run wrote. The helper builds the command line and reads the report, and the tests
// differ in the policy and in the limit that ends the run. Each test has its own temporary folder
// for both the game's data and the report, so the settings stored by the run can be compared with
// its account. The exit status and the shape of the account are asserted first, because the later
// lookups throw on a missing key.
constexpr int kStartingMoney = 500;

// `limit`: "--seconds S" or "--waves N".
nlohmann::json PlayScanningRun(const testing_support::TempFolder& folder, const std::string& policy,
                               const std::string& limit, testing_support::ProcessRun& run) {
  // The report goes into the caller's folder, next to the settings database, so that folder must
  // outlive every read of either.
  const std::filesystem::path report = folder.path() / "run.json";
  // The result goes to the caller's variable before the report is read, so the program's output
  // can still be printed when there is no usable account. Storing the starting money makes the
  // first wave's balance known in advance.
  run = RunGame(
      "--headless --autoplay " + policy + " --set Scanning=Done --set ScanningIntro=Done --set TutorialDone=Done" +
      " --set TotalIncome=" + std::to_string(kStartingMoney) + " " + limit +
      " --seed 7 --probe http://127.0.0.1:9/ --data-dir " + folder.path().string() + " --report " + report.string());
  std::ifstream in(report);
  // A missing file gives a null value, and broken JSON gives a discarded one, since exceptions are
  // turned off here. Neither is an object, so the caller's is_object() check stops the test in
  // both cases.
  return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
}

}  // namespace

TEST(ScanningRun, the_oracle_settles_two_waves_right_doubled_by_the_watched_ad_and_the_saved_money_adds_up) {
  testing_support::TempFolder folder;
  testing_support::ProcessRun run;
  const nlohmann::json account = PlayScanningRun(folder, "oracle", "--seconds 420", run);
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_TRUE(account.is_object()) << run.output;

  const nlohmann::json& waves = account.at("waves");
  // Two waves are the least that show the balance carried from one settlement to the next.
  ASSERT_GE(waves.size(), 2u) << run.output;
  // Holds the balance the next wave must start from. With a net income of 120, the first wave must
  // go from 500 to 740, and the second must then start at 740.
  int money = kStartingMoney;
  for (const nlohmann::json& wave : waves) {
    SCOPED_TRACE(wave.dump());
    for (const char* field : {"wave", "settlement", "net_income", "money_before", "money_after", "xp_before",
                              "xp_after", "rank_before", "rank_after"}) {
      EXPECT_TRUE(wave.contains(field)) << field;
    }
    EXPECT_EQ(wave.at("settlement"), "double") << "a clean wave offers double income for a watched advertisement";
    EXPECT_GT(wave.at("net_income").get<int>(), 0);
    EXPECT_EQ(wave.at("money_before").get<int>(), money);
    EXPECT_EQ(wave.at("money_after").get<int>(), money + 2 * wave.at("net_income").get<int>());
    EXPECT_GT(wave.at("xp_after").get<int>(), wave.at("xp_before").get<int>());
    money = wave.at("money_after").get<int>();
  }
  // Opened once the run has ended, so this reads what was left on disk. The default of -1 cannot
  // pass for a balance that began at 500 and grew.
  engine::SettingsStore stored(folder.path() / "settings.db");
  EXPECT_EQ(stored.GetInt("TotalIncome", -1), money);

  const nlohmann::json& decisions = account.at("decisions");
  // The bound is on the total, not on each wave: two waves need at least six decisions between
  // them.
  ASSERT_GE(decisions.size(), 3u * waves.size());
  for (const nlohmann::json& decision : decisions) {
    SCOPED_TRACE(decision.dump());
    for (const char* field :
         {"wave", "state", "expected", "chosen", "right", "income", "penalty", "xp", "restricted_approved"}) {
      EXPECT_TRUE(decision.contains(field)) << field;
    }
    // The flag and the pair of zones are checked separately, so a decision marked right with a
    // choice other than the expected one still fails.
    EXPECT_TRUE(decision.at("right").get<bool>());
    EXPECT_EQ(decision.at("chosen"), decision.at("expected"));
    EXPECT_EQ(decision.at("penalty").get<int>(), 0);
    EXPECT_EQ(decision.at("restricted_approved").get<int>(), 0);
  }
  // Only the fields are checked, as the outcome of a roll is not fixed by this test. An empty list
  // passes.
  for (const nlohmann::json& roll : account.at("attack_rolls")) {
    for (const char* field : {"wave", "chance", "roll", "triggered"}) EXPECT_TRUE(roll.contains(field)) << field;
  }
}

TEST(ScanningRun, the_wrong_player_is_judged_wrong_every_time_and_pays_for_it) {
  testing_support::TempFolder folder;
  testing_support::ProcessRun run;
  const nlohmann::json account = PlayScanningRun(folder, "wrong", "--seconds 240", run);
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_TRUE(account.is_object()) << run.output;
  const nlohmann::json& decisions = account.at("decisions");
  // Without a minimum, a run that decided nothing would pass the loop below.
  ASSERT_GE(decisions.size(), 3u) << run.output;
  for (const nlohmann::json& decision : decisions) {
    SCOPED_TRACE(decision.dump());
    EXPECT_FALSE(decision.at("right").get<bool>());
    EXPECT_NE(decision.at("chosen"), decision.at("expected"));
    EXPECT_GT(decision.at("penalty").get<int>(), 0);
  }
}

TEST(ScanningRun, the_run_stops_at_the_settlement_of_the_asked_wave_and_accounts_for_every_pool) {
  testing_support::TempFolder folder;
  testing_support::ProcessRun run;
  const nlohmann::json account = PlayScanningRun(folder, "oracle", "--waves 1", run);
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_TRUE(account.is_object()) << run.output;
  EXPECT_EQ(account.at("waves").size(), 1u);
  // Well before the ten minutes a headless run otherwise gets.
  EXPECT_LT(account.at("game_seconds").get<double>(), 400.0);

  std::vector<std::string> names;
  for (const nlohmann::json& pool : account.at("pools")) {
    SCOPED_TRACE(pool.dump());
    names.push_back(pool.at("pool"));
    EXPECT_GT(pool.at("made").get<int>(), 0);
    // Each object a pool has made is either waiting in it or handed out: 12 made with 9 idle means
    // 3 out.
    EXPECT_EQ(pool.at("idle").get<int>() + pool.at("out").get<int>(), pool.at("made").get<int>());
    EXPECT_EQ(pool.at("lost").get<int>(), 0);
    EXPECT_EQ(pool.at("doubled").get<int>(), 0);
  }
  // The comparison covers order and length, so a renamed, extra, missing or reordered pool fails
  // here.
  EXPECT_EQ(names, (std::vector<std::string>{"survivors", "zombies", "cached objects"}));
}
