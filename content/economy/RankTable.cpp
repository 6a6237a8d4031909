#include "content/economy/RankTable.h"

#include "game/economy/RankDatabase.h"

namespace content {

// A wave of three right decisions earns 30 XP or more and the tutorial 50, so the first rank comes
// after the tutorial and a wave or two; each later rank asks for a few more waves than the one before.
const game::RankDatabase& CheckpointRankTable() {
  static const game::RankDatabase table{{
      {"Gate Recruit", 100},
      {"Line Watcher", 250},
      {"Checkpoint Guard", 450},
      {"Scanner Operator", 700},
      {"Field Inspector", 1000},
      {"Senior Inspector", 1400},
      {"Quarantine Officer", 1900},
      {"Zone Warden", 2500},
      {"Barrier Captain", 3200},
      {"Edge Commander", 4000},
  }};
  return table;
}

// A right decision earns 10 XP times these, rounded half to even: 10, 11, 12, 15, 18, 20, 22, 25, 28
// and 30 XP. Each is exact in binary, so the halves of ranks 2, 4, 6 and 8 round as written.
const std::vector<float>& CheckpointRankMultipliers() {
  static const std::vector<float> multipliers{1.0f, 1.1f, 1.25f, 1.5f, 1.75f, 2.0f, 2.25f, 2.5f, 2.75f, 3.0f};
  return multipliers;
}

}  // namespace content
