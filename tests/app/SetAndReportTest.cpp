// --set, --report and --autoplay through the game binary, read back as a later run would.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Options.h"
#include "engine/settings/SettingsStore.h"
#include "tests/support/GameProcess.h"
#include "tests/support/Harness.h"

using testing_support::RunGame;

// Gives the game binary command line options and checks what the run leaves behind: its exit
// status, its output, the settings database and the JSON report. The runs that store settings or
// write a report use a temporary folder, which is opened again after the program has ended. One
// test calls the option parser directly, to try many values without starting the game. The exit
// statuses tell the failures apart: 2 for arguments that are refused, 1 for a report that cannot
// be written.
TEST(SetOption, stores_whole_numbers_as_integers_and_the_rest_as_texts_before_the_first_scene) {
  testing_support::TempFolder folder;
  // TotalIncome is given twice to show that the later value replaces the earlier. Motto has two
  // equals signs, and the key must end at the first, leaving a=b as the value.
  const testing_support::ProcessRun run =
      RunGame("--headless --frames 2 --data-dir " + folder.path().string() +
              " --set ScanningIntro=Done --set TutorialDone=Done --set TotalIncome=-1250 --set Big=4294967296"
              " --set Empty= --set Motto=a=b --set TotalIncome=700");
  ASSERT_EQ(run.status, 0) << run.output;
  engine::SettingsStore stored(folder.path() / "settings.db");
  EXPECT_EQ(stored.GetString("ScanningIntro"), "Done");
  EXPECT_EQ(stored.GetString("TutorialDone"), "Done");
  EXPECT_EQ(stored.GetInt("TotalIncome", -1), 700) << "the last value of a key wins";
  EXPECT_EQ(stored.GetString("Big"), "4294967296") << "beyond 32 bits: a text";
  EXPECT_TRUE(stored.HasKey("Empty"));
  EXPECT_EQ(stored.GetString("Empty", "absent"), "");
  EXPECT_EQ(stored.GetString("Motto"), "a=b");
}

TEST(SetOption, the_value_parses_as_an_integer_only_when_it_is_a_whole_32_bit_number) {
  // 2147483647 is the largest signed 32-bit integer, so the next number up must stay a text. The
  // last four cases show that a fraction, trailing letters, a leading space or a lack of digits
  // does the same.
  const struct {
    const char* text;
    bool integer;
  } cases[] = {{"K=42", true},   {"K=-7", true},     {"K=2147483647", true}, {"K=2147483648", false},
               {"K=4.5", false}, {"K=12abc", false}, {"K= 3", false},        {"K=", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto setting = app::ParseSettingOverride(c.text);
    // A value that is no integer is still accepted as a setting; only the type it holds changes.
    ASSERT_TRUE(setting);
    EXPECT_EQ(std::holds_alternative<int>(setting->value), c.integer);
  }
}

TEST(SetOption, a_bad_form_or_an_unknown_policy_ends_the_run_with_status_two) {
  // These are appended to the end of the command line, so the last case leaves the option with no
  // value after it.
  const char* cases[] = {"--set NoEquals", "--set =Done", "--autoplay clever", "--set"};
  for (const char* arguments : cases) {
    SCOPED_TRACE(arguments);
    const testing_support::ProcessRun run = RunGame(std::string("--headless --frames 1 ") + arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_FALSE(run.output.empty());
  }
  // The message must repeat the refused argument, so that the user can tell which one was wrong.
  EXPECT_NE(RunGame("--headless --frames 1 --set NoEquals").output.find("NoEquals"), std::string::npos);
}

TEST(ReportOption, writes_the_runs_account_when_it_ends) {
  testing_support::TempFolder folder;
  const std::filesystem::path report = folder.path() / "run.json";
  // The autoplay option is given without a policy here, and the logged line below shows that the
  // oracle is then used.
  const testing_support::ProcessRun run =
      RunGame("--headless --seconds 2 --seed 7 --log-level info --autoplay --data-dir " + folder.path().string() +
              " --report " + report.string());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Autoplay: the built-in player plays (oracle)"), std::string::npos) << run.output;
  std::ifstream in(report);
  // This parse throws on a missing or broken report, which fails the test.
  const nlohmann::json account = nlohmann::json::parse(in);
  EXPECT_EQ(account.at("seed"), 7);
  EXPECT_NEAR(account.at("game_seconds").get<double>(), 2.0, 1e-3);
  // Real time depends on the machine, so only its sign is checked, while game time must match the
  // limit to a millisecond.
  EXPECT_GT(account.at("wall_seconds").get<double>(), 0.0);
  for (const char* list : {"decisions", "waves", "attack_rolls"}) EXPECT_TRUE(account.at(list).is_array()) << list;
}

TEST(ReportOption, a_report_that_cannot_be_written_is_logged_and_fails_the_run) {
  testing_support::TempFolder folder;
  // The parent folder is not created, so the report file cannot be opened.
  const std::filesystem::path report = folder.path() / "no-such-folder" / "run.json";
  const testing_support::ProcessRun run =
      RunGame("--headless --frames 2 --data-dir " + folder.path().string() + " --report " + report.string());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("Could not write the run report"), std::string::npos) << run.output;
}
