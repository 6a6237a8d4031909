#pragma once
// The checkpoint's ten ranks, from a fresh recruit at the gate to the commander of the edge, and what
// each rank multiplies the XP of a right decision by.

#include <vector>

namespace game {
struct RankDatabase;
}

namespace content {

// One table for the whole process; the gameplay scene's RankManager points at it.
const game::RankDatabase& CheckpointRankTable();

// One multiplier per rank of the table above, rising with rank: the economy's RankMultiplier.
const std::vector<float>& CheckpointRankMultipliers();

}  // namespace content
