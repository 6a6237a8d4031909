#pragma once
// Writes the run's account (game::RunReport and the run's figures) as JSON when the run ends.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/run/PoolAccount.h"
#include "game/run/RunReport.h"

namespace app {

struct RunFigures {
  uint32_t seed = 0;
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  std::vector<game::PoolAccount> pools;  // the scene's pools as the run ended
};

std::string RunReportJson(const game::RunReport& report, const RunFigures& figures);
// False, with the error logged, when the file cannot be written.
bool WriteRunReport(const std::filesystem::path& file, const game::RunReport& report, const RunFigures& figures);

}  // namespace app
