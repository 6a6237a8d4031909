#include <gtest/gtest.h>

#include <string>

#include "app/Options.h"
#include "tests/support/GameProcess.h"
#include "tests/support/Harness.h"

using testing_support::RunGame;

TEST(CommandLine, bad_arguments_get_a_clear_message_and_status_two) {
  const char* cases[] = {"--seconds -1", "--mode flying", "--frames 10 --seconds 2", "--no-such-flag",
                         "--log-level loud"};
  for (const char* arguments : cases) {
    SCOPED_TRACE(arguments);
    const testing_support::ProcessRun run = RunGame(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_FALSE(run.output.empty());
  }
}

TEST(CommandLine, a_headless_run_of_a_few_seconds_exits_cleanly_and_saves_its_settings) {
  testing_support::TempFolder folder;
  const testing_support::ProcessRun run =
      RunGame("--headless --seconds 5 --seed 4 --data-dir " + folder.path().string());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Stopped after 300 frames, 5.00 s of game time"), std::string::npos) << run.output;
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "settings.db"));
}

TEST(CommandLine, an_unknown_scene_is_refused_with_status_two) {
  testing_support::TempFolder folder;
  const testing_support::ProcessRun run =
      RunGame("--headless --frames 1 --scene Nowhere --data-dir " + folder.path().string());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("There is no scene named 'Nowhere'"), std::string::npos) << run.output;
}

TEST(CommandLine, version_and_help_print_and_exit_zero) {
  EXPECT_EQ(RunGame("--version").status, 0);
  const testing_support::ProcessRun help = RunGame("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);
}

TEST(CommandLine, the_data_folder_follows_xdg_data_home) {
  setenv("XDG_DATA_HOME", "/home/player/data", 1);
  EXPECT_EQ(app::DefaultDataDirectory(), std::filesystem::path("/home/player/data/edgewatch"));
  unsetenv("XDG_DATA_HOME");
}
