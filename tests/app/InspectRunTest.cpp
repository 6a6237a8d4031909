// The inspecting player through the game binary: it settles a wave deciding from what the scanners
// showed, and the run's account tells for each decision what the survivor carried, what the record
// held and how long the inspection took.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "tests/support/GameProcess.h"
#include "tests/support/Harness.h"

namespace {

std::set<std::string> Names(const nlohmann::json& list) { return {list.begin(), list.end()}; }

}  // namespace

TEST(InspectRun, the_inspecting_player_records_every_symptom_and_decides_right_from_the_record) {
  testing_support::TempFolder folder;
  const std::filesystem::path report = folder.path() / "run.json";
  const testing_support::ProcessRun run = testing_support::RunGame(
      "--headless --autoplay inspect --set Scanning=Done --set ScanningIntro=Done --set TutorialDone=Done"
      " --seconds 330 --seed 11 --probe http://127.0.0.1:9/ --data-dir " +
      folder.path().string() + " --report " + report.string());
  ASSERT_EQ(run.status, 0) << run.output;
  std::ifstream in(report);
  const nlohmann::json account = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(account.is_object()) << run.output;

  ASSERT_GE(account.at("waves").size(), 1u) << run.output;
  const nlohmann::json& decisions = account.at("decisions");
  ASSERT_GE(decisions.size(), 3u) << run.output;
  for (const nlohmann::json& decision : decisions) {
    SCOPED_TRACE(decision.dump());
    EXPECT_EQ(Names(decision.at("symptoms_recorded")), Names(decision.at("symptoms_carried")));
    // Every survivor has a pulse and a temperature in the bands' range.
    EXPECT_GE(decision.at("bpm").get<float>(), 60.0f);
    EXPECT_GE(decision.at("temperature").get<float>(), 36.0f);
    EXPECT_GT(decision.at("inspect_seconds").get<float>(), 5.0f);
    EXPECT_TRUE(decision.at("right").get<bool>());
  }
}
