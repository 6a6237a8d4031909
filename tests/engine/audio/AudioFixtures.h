#pragma once
// Clips and sources for the audio tests.

#include <algorithm>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthFilters.h"
#include "engine/audio/Synthesis.h"
#include "engine/core/Engine.h"

namespace audio_fixtures {

// A tone of exactly `seconds` (at 1000 samples per second unless asked otherwise), loud enough to
// hear on a loopback device.
inline engine::AudioClipPtr ToneClip(float seconds, std::string name = "tone", int sampleRate = 1000) {
  return engine::AudioClip::Create(
      std::move(name), engine::Synth::Tone(110.0f, seconds, 0.5f, engine::Synth::Waveform::Sine, sampleRate),
      sampleRate);
}

inline engine::AudioSource& MakeSource(const engine::AudioClipPtr& clip, std::string name = "Speaker") {
  engine::AudioSource& source = engine::CreateObject(std::move(name)).AddComponent<engine::AudioSource>();
  source.clip = clip;
  return source;
}

// The level of a clip between two times, in seconds.
inline float RmsBetween(const engine::AudioClip& clip, float from, float to) {
  const auto at = [&](float seconds) {
    return std::min(clip.sampleCount(),
                    static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(clip.frequency())));
  };
  const size_t begin = at(from);
  return engine::Synth::Rms(clip.samples().subspan(begin, std::max(begin, at(to)) - begin));
}

}  // namespace audio_fixtures
