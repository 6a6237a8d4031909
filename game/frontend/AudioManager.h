#pragma once
// Plays the scene's named interface and tool sounds ("Click", "ScanComplete" ...): one audio source
// per sound on this object, started from the beginning each time its name is asked for.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/frontend/Sound.h"

namespace game {

class AudioManager : public engine::Component {
 public:
  std::vector<Sound> sounds;  // looked up by name, first match wins
  bool RunOnPause = false;    // its sounds keep playing while the game's audio is paused

  void Awake() override;

  // Starts the first sound called `name` from its beginning; an unknown name is logged.
  void Play(std::string_view name);
  void Stop(std::string_view name);
  void PlayClick();  // "Click", bound to interface buttons

 private:
  Sound* Find(std::string_view name);
  void MakeSource(Sound& sound);
};

}  // namespace game
