/*
 * Checks the command line at two levels. Parse calls the option parser inside the test process and
 * captures what it prints, which is cheap enough for tables of good and bad values. RunGame starts
 * the real game for what only a whole run shows: its exit status, its log files and the frame at
 * which it stops. Runs that play frames write into a temporary data folder, so one test's logs and
 * settings do not reach another. Tests that need XDG_DATA_HOME set it for the whole test process
 * and must unset it again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "tests/support/GameProcess.h"
#include "tests/support/Harness.h"

using testing_support::ReadWholeFile;
using testing_support::RunGame;

namespace {

// Keeps the outcome and the printed text together, so that a failed check can show what the parser
// said.
struct Parsed {
  app::ParseResult result;
  std::string errors;  // what the parser told the terminal
};

// Parses `arguments` (split at spaces) as the game would, keeping what it prints.
Parsed Parse(const std::string& arguments) {
  // The first word stands for the program name, as in a real argv; Parse("") therefore still
  // passes one argument.
  std::vector<std::string> words{"edgewatch"};
  std::istringstream in(arguments);
  // Splitting knows nothing of quotes, so a value containing a space would arrive as two
  // arguments.
  for (std::string word; in >> word;) words.push_back(word);
  // The pointers refer to the strings inside words, so words must be complete before the first one
  // is taken: adding to it later could move the strings and leave the pointers dangling.
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  std::ostringstream errors, output;
  // Swaps the buffers of the global streams, because the parser prints to the terminal itself. The
  // old buffers have to go back before this function returns, or std::cerr and std::cout would be
  // left pointing into destroyed local streams.
  std::streambuf* oldErrors = std::cerr.rdbuf(errors.rdbuf());
  std::streambuf* oldOutput = std::cout.rdbuf(output.rdbuf());
  Parsed parsed{app::ParseOptions(static_cast<int>(argv.size()), argv.data()), {}};
  std::cerr.rdbuf(oldErrors);
  std::cout.rdbuf(oldOutput);
  // Joins both streams, standard error first, so the help test can read its text from here
  // whichever stream the parser chose.
  parsed.errors = errors.str() + output.str();
  return parsed;
}

}  // namespace

// Each row pairs an argument string with a piece of the message it must produce. Rows that share
// an option separate the kinds of mistake: for --seconds, "ten" is not a number, "nan" is a number
// but not finite, and 0 is finite but out of range.
TEST(CommandLine, bad_values_are_refused_in_plain_words_with_status_two) {
  const struct {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"--seconds nan", "--seconds: 'nan' is not a finite number"},
      {"--seconds inf", "--seconds: 'inf' is not a finite number"},
      {"--seconds 1e999", "--seconds: '1e999' is not a finite number"},
      {"--seconds -1", "--seconds: must be more than 0"},
      {"--seconds 0", "--seconds: must be more than 0"},
      {"--seconds ten", "--seconds: 'ten' is not a number"},
      {"--frame-time -1", "--frame-time: must be between 0.001 and 0.25"},
      {"--frame-time 0.3", "--frame-time: must be between 0.001 and 0.25"},
      {"--frame-time fast", "--frame-time: 'fast' is not a number"},
      {"--frame-time nan", "--frame-time: 'nan' is not a finite number"},
      {"--frames 1.5", "--frames: '1.5' is not a whole number"},
      {"--frames 0", "--frames: must be a whole number of 1 or more"},
      {"--frames many", "--frames: 'many' is not a number"},
      {"--waves 0", "--waves: must be a whole number of 1 or more"},
      {"--waves 2.5", "--waves: '2.5' is not a whole number"},
      {"--seed -3", "--seed: must be between 0 and 4294967295"},
      {"--at -2 --screenshot x.png", "--at: must be 0 or more"},
      {"--width 10", "--width: must be between 320 and 16384"},
      {"--scene Menuu", "--scene: 'Menuu' is not a scene; choose one of: Splash, Menu, Loading, NewGameplay"},
      {"--mode flying", "--mode: 'flying' is not a game mode; choose one of: scanning, shooting"},
      {"--log-level loud", "--log-level: 'loud' is not a log level"},
      {"--forever --frames 10", "excludes"},
      {"--frames 10 --seconds 2", "excludes"},
      {"--no-such-flag", "--no-such-flag"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Parsed parsed = Parse(c.arguments);
    // A refusal shows in two ways: there are no options to run with, and the exit code is 2.
    EXPECT_FALSE(parsed.result.options);
    EXPECT_EQ(parsed.result.exitCode, 2);
    // Only part of the output has to match, so the rows for clashing options can ask for the
    // single word "excludes" and leave the rest of the wording free.
    EXPECT_NE(parsed.errors.find(c.message), std::string::npos) << parsed.errors;
    // The largest double prints as about 1.79769e+308, so this text would appear if a message
    // quoted the type's own limit as the upper bound.
    EXPECT_EQ(parsed.errors.find("e+308"), std::string::npos) << "no limits of the number type in a message";
  }
}

// Both ends of a range belong to it: 0.001 and 0.25 pass here, while 0.3 is refused above. The
// largest seed, 4294967295, is the highest 32-bit unsigned value, 2^32 - 1. Both "warning" and
// "warn" are accepted as log levels.
TEST(CommandLine, values_at_the_ends_of_their_ranges_and_every_log_level_are_taken) {
  const char* cases[] = {"--frame-time 0.001",
                         "--frame-time 0.25",
                         "--seconds 0.01",
                         "--frames 1",
                         "--seed 4294967295",
                         "--seed 0",
                         "--at 0 --screenshot x.png",
                         "--log-level debug",
                         "--log-level info",
                         "--log-level warning",
                         "--log-level warn",
                         "--log-level error",
                         "--scene NewGameplay",
                         "--forever"};
  for (const char* arguments : cases) {
    SCOPED_TRACE(arguments);
    const Parsed parsed = Parse(arguments);
    EXPECT_TRUE(parsed.result.options) << parsed.errors;
  }
  // 0.25 is a power of two and exact in binary, so plain equality is enough for the parsed double.
  EXPECT_EQ(Parse("--frame-time 0.25").result.options->frameTime, 0.25);
  EXPECT_EQ(Parse("").result.options->logLevel, "warning") << "the terminal shows warnings and errors by default";
}

// An empty limit means that game time does not stop the run. The 600 seconds apply only to a
// headless run that gives no other bound: --frames, --waves and --forever each lift them, and a
// windowed run never gets them. An explicit --seconds holds in either kind of run, also next to
// --waves.
TEST(CommandLine, a_headless_run_lasts_ten_minutes_of_game_time_unless_told_otherwise) {
  const struct {
    const char* arguments;
    bool headless;
    std::optional<double> limit;
  } cases[] = {
      {"", true, 600.0},
      {"--seconds 5", true, 5.0},
      {"--frames 9", true, std::nullopt},
      {"--forever", true, std::nullopt},
      {"--waves 3", true, std::nullopt},
      {"--waves 3 --seconds 900", true, 900.0},
      {"", false, std::nullopt},
      {"--seconds 5", false, 5.0},
  };
  for (const auto& c : cases) {
    // The same arguments appear for both kinds of run, so the trace has to name the kind to tell
    // the rows apart.
    SCOPED_TRACE(std::string(c.arguments) + (c.headless ? " headless" : " windowed"));
    const Parsed parsed = Parse(c.arguments);
    // Stops the test here on failure, since the next line dereferences the options.
    ASSERT_TRUE(parsed.result.options);
    EXPECT_EQ(app::GameSecondsLimit(*parsed.result.options, c.headless), c.limit);
  }
}

TEST(CommandLine, help_lines_up_names_the_data_folder_and_the_kinds_of_run) {
  // Has to be set before parsing, because the help text prints the data folder worked out from it.
  setenv("XDG_DATA_HOME", "/home/player/data", 1);
  const Parsed help = Parse("--help");
  unsetenv("XDG_DATA_HOME");
  // Help gives no options to run with, just like a refused value; only the exit code, 0 instead of
  // 2, tells them apart.
  EXPECT_FALSE(help.result.options);
  EXPECT_EQ(help.result.exitCode, 0);
  const std::string& text = help.errors;
  EXPECT_NE(text.find("/home/player/data/edgewatch"), std::string::npos) << text;
  for (const char* words : {"--headless", "--forever", "scanning", "shooting", "edgewatch.log", "crash-"}) {
    EXPECT_NE(text.find(words), std::string::npos) << words;
  }
  EXPECT_EQ(text.find("--crash-test"), std::string::npos) << "the test-only flag stays out of the help";
  // Each option's description starts in the same column.
  std::istringstream lines(text.substr(text.find("Options:")));
  // Zero means that no option line has been seen yet; the first one sets the column for the rest.
  size_t column = 0;
  // The option list ends at the first blank line, so later paragraphs of the help are not
  // measured.
  for (std::string line; std::getline(lines, line) && !line.empty();) {
    if (line.rfind("  --", 0) != 0) continue;
    // The search starts at 4, past the indent and the dashes, so the first double space found is
    // the gap after the option. In "  --seed  Text" the gap starts at 8 and the description at 10.
    const size_t description = line.find_first_not_of(' ', line.find("  ", 4));  // after the gap
    if (column == 0) column = description;
    EXPECT_EQ(description, column) << line;
  }
  // Fails if no option line was found, in which case the loop would have compared nothing.
  EXPECT_GT(column, 0u);
}

TEST(CommandLine, a_run_logs_to_its_file_and_the_terminal_shows_only_warnings_and_errors) {
  testing_support::TempFolder folder;
  const std::string data = " --data-dir " + folder.path().string();
  // No --log-level is given, so the terminal stays at warnings while the file still receives the
  // info lines checked below.
  const testing_support::ProcessRun quiet = RunGame("--headless --seconds 5 --seed 4" + data);
  EXPECT_EQ(quiet.status, 0) << quiet.output;
  EXPECT_EQ(quiet.output.find("[info]"), std::string::npos) << quiet.output;
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "settings.db"));
  const std::string log = ReadWholeFile(folder.path() / "edgewatch.log");
  EXPECT_NE(log.find("random seed 4"), std::string::npos) << log;
  // 300 frames in 5 seconds means the default step is a sixtieth of a second; the one-second run
  // below stops after 60 in the same way.
  EXPECT_NE(log.find("Stopped after 300 frames, 5.00 s of game time"), std::string::npos) << log;

  const testing_support::ProcessRun chatty = RunGame("--headless --seconds 1 --log-level info" + data);
  EXPECT_NE(chatty.output.find("Stopped after 60 frames, 1.00 s of game time"), std::string::npos) << chatty.output;
}

TEST(CommandLine, a_log_file_that_cannot_be_opened_is_a_warning_and_the_run_goes_on) {
  testing_support::TempFolder folder;
  // A plain file stands where a parent folder is needed, so the data folder beneath it cannot be
  // created, whatever rights the test runs with.
  std::ofstream(folder.path() / "plain-file") << "not a folder";
  const testing_support::ProcessRun run =
      RunGame("--headless --frames 5 --data-dir " + (folder.path() / "plain-file" / "data").string());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("cannot be opened"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("this run logs to the terminal only"), std::string::npos) << run.output;
}

TEST(CommandLine, the_log_files_keep_the_last_three_runs) {
  testing_support::TempFolder folder;
  // Four runs are one more than is kept. Seed 4 ends in edgewatch.log, seed 3 in edgewatch.1.log
  // and seed 2 in edgewatch.2.log, while the log of seed 1 is dropped rather than moved on to a
  // third number.
  for (int seed = 1; seed <= 4; ++seed) {
    RunGame("--headless --frames 1 --seed " + std::to_string(seed) + " --data-dir " + folder.path().string());
  }
  EXPECT_NE(ReadWholeFile(folder.path() / "edgewatch.log").find("random seed 4"), std::string::npos);
  EXPECT_NE(ReadWholeFile(folder.path() / "edgewatch.1.log").find("random seed 3"), std::string::npos);
  EXPECT_NE(ReadWholeFile(folder.path() / "edgewatch.2.log").find("random seed 2"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "edgewatch.3.log"));
}

TEST(CommandLine, a_headless_run_with_no_limit_stops_after_ten_minutes_of_game_time) {
  testing_support::TempFolder folder;
  // The longest accepted frame time keeps this run short: 600 s / 0.25 s = 2400 frames instead of
  // 36000 at the default step.
  const testing_support::ProcessRun run = RunGame(
      "--headless --frame-time 0.25 --scene Menu --probe http://127.0.0.1:9/ --data-dir " + folder.path().string());
  EXPECT_EQ(run.status, 0) << run.output;
  const std::string log = ReadWholeFile(folder.path() / "edgewatch.log");
  EXPECT_NE(log.find("Stopped after 2400 frames, 600.00 s of game time"), std::string::npos) << log;
}

TEST(CommandLine, version_and_help_print_and_exit_zero) {
  const testing_support::ProcessRun version = RunGame("--version");
  EXPECT_EQ(version.status, 0);
  // Only the start of the version is compared, so a new minor number does not break the test.
  EXPECT_NE(version.output.find("edgewatch 0."), std::string::npos) << version.output;
  EXPECT_EQ(RunGame("--help").status, 0);
}

TEST(CommandLine, the_data_folder_follows_xdg_data_home) {
  setenv("XDG_DATA_HOME", "/home/player/data", 1);
  // The variable names the parent of all programs' data; the game adds its own folder name beneath
  // it.
  EXPECT_EQ(app::DefaultDataDirectory(), std::filesystem::path("/home/player/data/edgewatch"));
  unsetenv("XDG_DATA_HOME");
}
