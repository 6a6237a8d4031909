#pragma once
// The mode the menu chose; it outlives scene loads and the checkpoint run reads it when it starts.

#include "game/SharedTypes.h"

namespace game {

struct GameModeManager {
  static inline GameplayMode SelectedMode = GameplayMode::Scanning;
};

}  // namespace game
