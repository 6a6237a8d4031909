// A first play from an empty data folder, as the built-in player makes it: the splash, the menu with
// the scanning mode locked, the shooting mode, back to the menu where the mode is now open, and into
// the scanning mode. The same with advertisements that never load: nothing waits on them.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/settings/SettingsStore.h"
#include "tests/support/GameProcess.h"
#include "tests/support/Harness.h"

namespace {

// Each text in turn, each after the last one found.
void ExpectInOrder(const std::string& log, const std::vector<std::string>& texts) {
  size_t from = 0;
  for (const std::string& text : texts) {
    const size_t at = log.find(text, from);
    ASSERT_NE(at, std::string::npos) << "'" << text << "' missing after offset " << from << "\n" << log;
    from = at + text.size();
  }
}

void PlayFromTheSplashIntoBothModes(const std::string& adsMode) {
  testing_support::TempFolder folder;
  const std::filesystem::path data = folder.path() / "data";
  const std::filesystem::path report = folder.path() / "r.json";
  const testing_support::ProcessRun run = testing_support::RunGame(
      "--headless --autoplay oracle --seed 5 --seconds 260 --log-level info --ads " + adsMode +
      " --probe http://127.0.0.1:9/ --data-dir " + data.string() + " --report " + report.string());
  ASSERT_EQ(run.status, 0) << run.output;

  ExpectInOrder(run.output, {"Scene 'Splash' loaded", "Scene 'Menu' loaded", "Starting Shooting Gameplay...",
                             "Scene 'Menu' loaded", "Starting Scanning Gameplay..."});

  std::ifstream in(report);
  const nlohmann::json account = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(account.is_object()) << run.output;
  EXPECT_GE(account.at("attacks").size(), 2u)
      << "the shooting mode's two waves, and any tried again: " << account.dump(2);

  engine::SettingsStore stored(data / "settings.db");
  EXPECT_EQ(stored.GetString("Scanning"), "Done");
  EXPECT_TRUE(stored.HasKey("Shooting")) << "the shooting intro is stored as seen";
}

}  // namespace

TEST(FirstPlayRun, from_an_empty_data_folder_the_player_opens_the_scanning_mode_by_the_shooting_mode) {
  PlayFromTheSplashIntoBothModes("fill");
}

TEST(FirstPlayRun, advertisements_that_never_load_hold_up_nothing_on_the_way) {
  PlayFromTheSplashIntoBothModes("load-fails");
}
