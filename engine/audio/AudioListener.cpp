/*
 * Registers enabled listeners with the audio system and passes the global pause to it; switching
 * on or setting the pause creates the system if needed, while reading the pause or switching off
 * only looks for an existing one.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

void AudioListener::SetPause(bool paused) { Engine::Current().GetOrAddSystem<AudioSystem>().SetListenerPaused(paused); }

bool AudioListener::pause() {
  const AudioSystem* system = Engine::Current().GetSystem<AudioSystem>();
  return system != nullptr && system->listenerPaused();
}

void AudioListener::OnEnable() { Engine::Current().GetOrAddSystem<AudioSystem>().AddListener(*this); }

void AudioListener::OnDisable() {
  if (AudioSystem* system = Engine::Current().GetSystem<AudioSystem>()) system->RemoveListener(*this);
}

}  // namespace engine
