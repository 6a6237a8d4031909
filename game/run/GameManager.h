#pragma once
// The director of the gameplay scene: the cycle of each survivor, decisions, attacks and the end of a
// wave. Only the run state the survivor line reads and writes lives here so far.

#include "engine/core/Component.h"

namespace game {

class GameManager : public engine::Component {
 public:
  // Set by the survivor line when the last survivor of the wave has been sent away; cleared when a
  // new wave fills the line.
  bool WaveCompleted = false;
};

}  // namespace game
