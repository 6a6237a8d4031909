#pragma once
// A loader that needs no loading scene: a second after it starts it loads `LevelName` (the gameplay
// scene when the name is empty); the space key asks for it at once. The scene replaces the current
// one at the end of the frame, so the delayed request after a key press loads nothing new.

#include <string>

#include "engine/core/Component.h"

namespace game {

class LoadLevel : public engine::Component {
 public:
  static inline std::string LevelName;  // outlives scene loads; empty means "NewGameplay"

  float waitDelay = 1.0f;  // seconds
  bool loaded = false;

  void Start() override;
  void Update() override;

  void LoadLevelNow();

 private:
  engine::Sequence LoadAfterDelay();
};

}  // namespace game
