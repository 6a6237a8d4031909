// The shooting mode from the command line, as the menu's choice: the built-in player wins both waves,
// the run's account lists both attacks, and the scanning mode's unlock is stored.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/settings/SettingsStore.h"
#include "tests/support/GameProcess.h"
#include "tests/support/Harness.h"

TEST(ShootingModeRun, the_autoplay_wins_both_waves_and_leaves_the_scanning_mode_unlocked) {
  testing_support::TempFolder folder;
  const std::string report = (folder.path() / "r.json").string();
  const testing_support::ProcessRun run = testing_support::RunGame(
      "--headless --autoplay oracle --mode shooting --seed 5 --seconds 150 --probe http://127.0.0.1:9/ --data-dir " +
      (folder.path() / "data").string() + " --report " + report);
  ASSERT_EQ(run.status, 0) << run.output;

  std::ifstream in(report);
  const nlohmann::json account = nlohmann::json::parse(in);
  const auto& attacks = account.at("attacks");
  ASSERT_EQ(attacks.size(), 2u) << account.dump(2);
  for (const auto& attack : attacks) {
    EXPECT_EQ(attack.at("outcome"), "won");
    EXPECT_EQ(attack.at("zombies_killed"), attack.at("zombies_spawned"));
    EXPECT_GT(attack.at("shots").get<int>(), 0);
    EXPECT_GE(attack.at("shots").get<int>(), attack.at("hits").get<int>());
    EXPECT_GT(attack.at("barrier_lowest_health").get<float>(), 0.0f);
    EXPECT_EQ(attack.at("scanning_wave"), 1);
  }
  engine::SettingsStore stored(folder.path() / "data" / "settings.db");
  EXPECT_EQ(stored.GetString("Scanning"), "Done");
}
