// A game that crashes leaves a report beside its log and names it on the terminal.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/GameProcess.h"
#include "tests/support/Harness.h"

using testing_support::ReadWholeFile;
using testing_support::RunGame;

namespace {

// Finds reports by the start and the extension of their names and leaves the middle open.
// Directory order is unspecified, so callers check that there is exactly one report before they
// use the first.
std::vector<std::filesystem::path> CrashReports(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> reports;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // rfind with position 0 can match only at the very start, which makes it a test for a prefix.
    if (name.rfind("crash-", 0) == 0 && entry.path().extension() == ".txt") reports.push_back(entry.path());
  }
  return reports;
}

}  // namespace

TEST(CrashReport, a_fatal_signal_leaves_a_report_with_the_version_seed_last_lines_and_a_backtrace) {
  const struct {
    const char* flag;
    const char* signal;
    int number;
  } cases[] = {{"segv", "SIGSEGV", SIGSEGV},
               {"abort", "SIGABRT", SIGABRT},
               {"fpe", "SIGFPE", SIGFPE},
               {"bus", "SIGBUS", SIGBUS}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signal);
    // Each signal gets a new folder; in a shared one the second case would already find two
    // reports.
    testing_support::TempFolder folder;
    const testing_support::ProcessRun run =
        RunGame(std::string("--headless --seed 4242 --crash-test ") + c.flag + " --data-dir " + folder.path().string());
    // The shell between reports a death by signal as 128 + its number.
    EXPECT_EQ(run.status, 128 + c.number) << "the signal still ends the process: " << run.output;

    const std::vector<std::filesystem::path> reports = CrashReports(folder.path());
    // The checks below read reports[0], so the test must stop here if there is none.
    ASSERT_EQ(reports.size(), 1u) << run.output;
    EXPECT_NE(run.output.find("the crash report is " + reports[0].string()), std::string::npos) << run.output;
    const std::string report = ReadWholeFile(reports[0]);
    // The two seed texts check different parts: "seed: 4242" is a field of the report, while
    // "random seed 4242" is a log line carried into it. Neither contains the other.
    for (const std::string& line :
         {std::string("Edgewatch crashed: ") + c.signal, std::string("version: 0."), std::string("seed: 4242"),
          std::string("random seed 4242"), std::string("Crashing on purpose"), std::string("Backtrace:\n")}) {
      EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
    }
    // 11 is the length of "Backtrace:\n", so the text kept starts at the first frame.
    const std::string backtrace = report.substr(report.find("Backtrace:\n") + 11);
    // Counts line ends as a measure of the frames, without relying on function names.
    EXPECT_GE(std::count(backtrace.begin(), backtrace.end(), '\n'), 3) << "a few frames at least:\n" << report;
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "edgewatch.log")) << "the report sits beside the log";
    EXPECT_EQ(report.find("recording:"), std::string::npos) << "no recording was made";
  }
}

TEST(CrashReport, a_recorded_run_that_crashes_names_its_recording) {
  testing_support::TempFolder folder;
  const std::filesystem::path recording = folder.path() / "run.replay";
  const testing_support::ProcessRun run = RunGame("--headless --seed 11 --crash-test abort --record " +
                                                  recording.string() + " --data-dir " + folder.path().string());
  // SIGABRT is 6 on Linux, which makes the expected status 134.
  EXPECT_EQ(run.status, 128 + SIGABRT) << run.output;
  const std::vector<std::filesystem::path> reports = CrashReports(folder.path());
  ASSERT_EQ(reports.size(), 1u) << run.output;
  const std::string report = ReadWholeFile(reports[0]);
  // The report gives the absolute path, and the line end in the search makes sure that nothing
  // follows it.
  EXPECT_NE(report.find("recording: " + std::filesystem::absolute(recording).string() + "\n"), std::string::npos)
      << report;
  // An abort runs no destructors and flushes no streams, so the header can be found only if it was
  // written out before the crash.
  EXPECT_NE(ReadWholeFile(recording).find("\"seed\":11"), std::string::npos) << "the header is on disk";
}
