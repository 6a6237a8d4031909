/*
 * Builds immutable clips: both factory functions end in Create, which turns away a bad sample rate
 * before the constructor divides by it.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Atomic, so clips made on different threads still get distinct ids.
uint64_t NextClipId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

// samples_ is declared before length_, so it is filled by the time the length is worked out: 22050
// samples at 44100 per second give 0.5.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      sampleRate_(sampleRate),
      length_(static_cast<float>(static_cast<double>(samples_.size()) / sampleRate)),
      id_(NextClipId()) {}

AudioClipPtr AudioClip::Create(std::string name, std::vector<float> samples, int sampleRate) {
  if (sampleRate <= 0) {
    Log::Error("Audio clip \"{}\" has a sample rate of {}; it is left out", name, sampleRate);
    return nullptr;
  }
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate);
}

AudioClipPtr AudioClip::Create16(std::string name, std::span<const int16_t> samples, int sampleRate) {
  std::vector<float> converted;
  converted.reserve(samples.size());
  // -32768 comes out just below -1, which playback clips.
  for (int16_t sample : samples) converted.push_back(static_cast<float>(sample) / 32767.0f);
  return Create(std::move(name), std::move(converted), sampleRate);
}

}  // namespace engine
