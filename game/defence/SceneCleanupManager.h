#pragma once
// Clears the intro cutscene's props from the scene one by one, and brings them back for an attack when
// they were only switched off rather than destroyed.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handles.h"

namespace engine {
class GameObject;
}

namespace game {

class SceneCleanupManager : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> extraCutsceneProps;  // a destroyed prop reads as empty
  float delayBetweenDestruction = 0.0f;  // seconds between two props; 0 takes one prop a frame
  bool DontDelete = false;               // true: props are only switched off, so they can come back
  bool hasCleanedUp = false;

  void CleanupCutsceneProps();
  void RestoreCutsceneProps();

 private:
  engine::Sequence CleanupSequence();

  engine::SequenceHandle cleanup_;  // a restore ends a cleanup still under way
};

}  // namespace game
