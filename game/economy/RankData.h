#pragma once
// One rank of the player's career: the name shown on the badges and the total XP at which it ends.

#include <string>

namespace game {

struct RankData {
  std::string rankName;
  // A player with at least the previous rank's maxXP and less than this holds this rank.
  int maxXP = 0;
};

}  // namespace game
