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

}  // namespace content
