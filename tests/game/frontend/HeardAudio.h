#pragma once
// What the null audio backend was last handed: the clips sounding and their gains, in slot order.

#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/Harness.h"

namespace heard_audio {

struct HeardVoice {
  const engine::AudioClip* clip;
  float gain;
};

inline std::vector<HeardVoice> Heard(testing_support::Harness& harness) {
  auto& backend =
      dynamic_cast<engine::NullAudioBackend&>(harness.engine().GetOrAddSystem<engine::AudioSystem>().backend());
  std::vector<HeardVoice> voices;
  for (int i = 0; i < engine::NullAudioBackend::kSlotCount; ++i) {
    if (const engine::VoiceState* voice = backend.voice(i)) voices.push_back({voice->clip, voice->gain});
  }
  return voices;
}

inline std::vector<const engine::AudioClip*> HeardClips(testing_support::Harness& harness) {
  std::vector<const engine::AudioClip*> clips;
  for (const HeardVoice& voice : Heard(harness)) clips.push_back(voice.clip);
  return clips;
}

}  // namespace heard_audio
