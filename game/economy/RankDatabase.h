#pragma once
// The rank table, lowest rank first; a rank's index in `ranks` is the stored "RankIndex".

#include <string_view>
#include <vector>

#include "game/economy/RankData.h"

namespace game {

struct RankDatabase {
  std::vector<RankData> ranks;  // strictly increasing maxXP

  int lastIndex() const { return static_cast<int>(ranks.size()) - 1; }
  // The first rank whose maxXP is above `xp`; the last rank when none is. 0 for an empty table.
  int RankFor(int xp) const;
  // How far `xp` is through rank `rank`, 0 at its start and 1 at its end, not clamped; exactly 1 at
  // the last rank. `rank` must be inside the table.
  float ProgressWithin(int xp, int rank) const;
  // Logs a warning, naming `owner`, for every rank that does not end above the one before it.
  // False when any does.
  bool CheckRising(std::string_view owner) const;
};

}  // namespace game
