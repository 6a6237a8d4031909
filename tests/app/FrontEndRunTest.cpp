// A whole run of the game binary starts at the splash and goes through the loading scene to the
// menu; --scene still starts elsewhere. The menu's connectivity probe is a closed port on
// 127.0.0.1, so nothing leaves the machine.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/GameProcess.h"
#include "tests/support/Harness.h"
#include "tests/support/LocalHttpServer.h"

using testing_support::RunGame;

namespace {

std::string LoopbackProbe() {
  return " --probe http://127.0.0.1:" + std::to_string(testing_support::ClosedLocalPort()) + "/";
}

TEST(FrontEndRun, the_game_goes_from_the_splash_through_loading_to_the_menu_without_a_warning_of_its_own) {
  testing_support::TempFolder folder;
  const testing_support::ProcessRun run =
      RunGame("--headless --seconds 15 --log-level info" + LoopbackProbe() + " --data-dir " + folder.path().string());
  ASSERT_EQ(run.status, 0) << run.output;
  const size_t splash = run.output.find("Scene 'Splash' loaded");
  const size_t loading = run.output.find("Scene 'Loading' loaded");
  const size_t menu = run.output.find("Scene 'Menu' loaded");
  ASSERT_NE(splash, std::string::npos) << run.output;
  ASSERT_NE(loading, std::string::npos) << run.output;
  ASSERT_NE(menu, std::string::npos) << run.output;
  EXPECT_LT(splash, loading);
  EXPECT_LT(loading, menu);
  EXPECT_EQ(run.output.find("Scene 'NewGameplay' loaded"), std::string::npos);

  // The closed probe port makes the check find the machine offline, which it says; nothing else warns.
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    const bool complaint = line.find("[warning]") != std::string::npos || line.find("[error]") != std::string::npos;
    if (complaint) {
      EXPECT_NE(line.find("Connection check: offline"), std::string::npos) << line;
    }
  }
}

TEST(FrontEndRun, the_scene_option_still_starts_in_the_checkpoint) {
  testing_support::TempFolder folder;
  const testing_support::ProcessRun run = RunGame("--headless --frames 2 --log-level info --scene NewGameplay" +
                                                  LoopbackProbe() + " --data-dir " + folder.path().string());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Scene 'NewGameplay' loaded"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Scene 'Splash' loaded"), std::string::npos) << run.output;
}

}  // namespace
