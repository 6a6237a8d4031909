// The --ads option reaches the local ad provider of a real run.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameProcess.h"
#include "tests/support/Harness.h"

using testing_support::RunGame;

TEST(AdsOption, the_mode_drives_the_provider_and_an_unknown_one_is_refused) {
  testing_support::TempFolder folder;
  // The leading space lets this be appended to the end of each argument string below.
  const std::string data = " --data-dir " + folder.path().string();
  const testing_support::ProcessRun failing =
      RunGame("--headless --seconds 2 --log-level info --ads load-fails" + data);
  // Ads that fail to load must not fail the game, so the run still ends with status 0.
  EXPECT_EQ(failing.status, 0) << failing.output;
  EXPECT_NE(failing.output.find("Interstitial failed to load with error code: NetworkError"), std::string::npos)
      << failing.output;

  // Without --ads this run covers the default mode, in which a rewarded ad does load.
  const testing_support::ProcessRun filling = RunGame("--headless --seconds 2 --log-level info" + data);
  EXPECT_NE(filling.output.find("Rewarded ad loaded"), std::string::npos) << filling.output;

  // An unknown mode ends with status 2, as other refused options do, and the message quotes the
  // word given.
  const testing_support::ProcessRun bogus = RunGame("--headless --frames 1 --ads sometimes" + data);
  EXPECT_EQ(bogus.status, 2);
  EXPECT_NE(bogus.output.find("unknown ads mode 'sometimes'"), std::string::npos) << bogus.output;
}
