/*
 * Looks up a rank from an XP total and measures progress inside it from neighbouring maxXP limits.
 */
#include "game/economy/RankDatabase.h"

#include "engine/core/Log.h"

namespace game {

int RankDatabase::RankFor(int xp) const {
  for (size_t i = 0; i < ranks.size(); ++i) {
    // A limit already belongs to the next rank: with limits 100 and 250, 99 XP gives rank 0 and
    // 100 XP gives rank 1.
    if (ranks[i].maxXP > xp) return static_cast<int>(i);
  }
  return ranks.empty() ? 0 : lastIndex();
}

float RankDatabase::ProgressWithin(int xp, int rank) const {
  if (rank >= lastIndex()) return 1.0f;
  const int lower = rank == 0 ? 0 : ranks[static_cast<size_t>(rank) - 1].maxXP;
  const int upper = ranks[static_cast<size_t>(rank)].maxXP;
  // With those limits, 175 XP in rank 1 gives 75 / 150 = 0.5. Equal limits would make the divisor
  // 0.
  return static_cast<float>(xp - lower) / static_cast<float>(upper - lower);
}

bool RankDatabase::CheckRising(std::string_view owner) const {
  bool rising = true;
  for (size_t i = 1; i < ranks.size(); ++i) {
    if (ranks[i].maxXP > ranks[i - 1].maxXP) continue;
    engine::Log::Warning("[{}] Rank {} '{}' ends at {} XP, not above rank {} ({} XP)", owner, i, ranks[i].rankName,
                         ranks[i].maxXP, i - 1, ranks[i - 1].maxXP);
    rising = false;
  }
  return rising;
}

}  // namespace game
