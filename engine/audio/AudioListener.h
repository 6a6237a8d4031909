#pragma once
// The ears of the scene (the main camera carries one), and the global audio pause.
//
// While several listeners are switched on, the one switched on last is heard through.

#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
 public:
  // Holds every audio source except those with ignoreListenerPause, where they are; false lets
  // them go on. The pause belongs to the running engine and outlives scene loads.
  static void SetPause(bool paused);
  static bool pause();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
