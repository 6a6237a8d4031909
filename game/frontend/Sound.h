#pragma once
// One named sound of a scene's sound list: what the AudioManager plays when asked for `name`.

#include <string>

#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class AudioSource;
}

namespace game {

struct Sound {
  std::string name;  // the key callers ask for, compared exactly
  engine::AudioClipPtr clip;
  float volume = 1.0f;  // 0 to 1
  bool loop = false;
  engine::AudioBus bus = engine::AudioBus::Effects;  // interface sounds go on the interface bus
  engine::AudioSource* source = nullptr;             // made by the AudioManager on its own object
};

}  // namespace game
