/*
 * Turns the run's records into one JSON object and writes it over whatever the file held before.
 * The decisions, waves and attack rolls come from the report passed in, but the attacks are read
 * from the current AttackReport, so that must still hold this run's attacks when the report is
 * written.
 */
#include "app/RunReportFile.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/defence/AttackReport.h"

namespace game {

// Field names become the JSON keys as they stand, so renaming a field changes the report. The
// macros stay in the records' own namespace, where the library looks up the conversions.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(DecisionRecord, wave, state, expected, chosen, right, income, penalty, xp,
                                   restricted_approved, symptoms_carried, symptoms_recorded, bpm, temperature,
                                   inspect_seconds)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(WaveRecord, wave, settlement, net_income, money_before, money_after, xp_before,
                                   xp_after, rank_before, rank_after)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(AttackRollRecord, wave, chance, roll, triggered)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(AttackRecord, scanning_wave, zombies_spawned, zombies_killed, barrier_lowest_health,
                                   shots, hits, outcome)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PoolAccount, pool, made, idle, out, lost, doubled)

}  // namespace game

namespace app {

std::string RunReportJson(const game::RunReport& report, const RunFigures& figures) {
  const nlohmann::json account = {
      {"seed", figures.seed},
      {"game_seconds", figures.gameSeconds},
      {"wall_seconds", figures.wallSeconds},
      {"decisions", report.decisions},
      {"waves", report.waves},
      {"attack_rolls", report.attack_rolls},
      {"attacks", game::AttackReport::Current().attacks},
      {"pools", figures.pools},
  };
  // The library's default object sorts its keys, so "attack_rolls" comes out first, not "seed".
  return account.dump(2) + "\n";
}

bool WriteRunReport(const std::filesystem::path& file, const game::RunReport& report, const RunFigures& figures) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out << RunReportJson(report, figures);
  out.flush();
  // One test covers a failed open and a failed write, as the flush has already pushed out the
  // buffered bytes.
  if (!out) {
    engine::Log::Error("Could not write the run report to '{}'", file.string());
    return false;
  }
  engine::Log::Info("Wrote the run report to '{}'", file.string());
  return true;
}

}  // namespace app
