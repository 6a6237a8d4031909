#include "game/frontend/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

// The sources are made at awake rather than at start, so a tool that finishes a scan in the scene's
// first frame, before this component has started, still hears its sound.
void AudioManager::Awake() {
  for (Sound& sound : sounds) MakeSource(sound);
}

void AudioManager::MakeSource(Sound& sound) {
  auto& source = gameObject().AddComponent<engine::AudioSource>();
  source.playOnAwake = false;
  source.clip = sound.clip;
  source.volume = sound.volume;
  source.loop = sound.loop;
  source.bus = sound.bus;
  source.ignoreListenerPause = RunOnPause;
  sound.source = &source;
}

void AudioManager::Play(std::string_view name) {
  Sound* sound = Find(name);
  if (!sound) return;
  sound->source->Play();
}

void AudioManager::Stop(std::string_view name) {
  Sound* sound = Find(name);
  if (!sound) return;
  sound->source->Stop();
}

void AudioManager::PlayClick() { Play("Click"); }

Sound* AudioManager::Find(std::string_view name) {
  for (Sound& sound : sounds) {
    if (sound.name != name) continue;
    // A sound listed after awake gets its source when it is first asked for.
    if (!sound.source) MakeSource(sound);
    return &sound;
  }
  engine::Log::Warning("Sound: {} not found", name);
  return nullptr;
}

}  // namespace game
