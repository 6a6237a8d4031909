#pragma once
// The checkpoint's ten ranks, from a fresh recruit at the gate to the commander of the edge.

namespace game {
struct RankDatabase;
}

namespace content {

// One table for the whole process; the gameplay scene's RankManager points at it.
const game::RankDatabase& CheckpointRankTable();

}  // namespace content
