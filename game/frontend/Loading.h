#pragma once
// The loading scene's target: every change of scene writes the next scene's name here and loads
// "Loading". It outlives scene loads.

#include <string>

namespace game {

struct Loading {
  static inline std::string Level = "NewGameplay";
};

}  // namespace game
