/*
 * Stores the bus and master volumes already clamped, so that BusGain can multiply them without
 * checking.
 */
#include "engine/audio/AudioBus.h"

#include <algorithm>

namespace engine {
namespace {

// NaN fails the comparison and so gives 0 instead of reaching std::min.
float Unit(float value) { return value > 0.0f ? std::min(value, 1.0f) : 0.0f; }

// A value outside the enum lands on the last slot: 7 becomes index 3 rather than reaching past the
// array.
size_t Index(AudioBus bus) { return std::min(static_cast<size_t>(bus), kAudioBusCount - 1); }

}  // namespace

std::string_view AudioBusName(AudioBus bus) {
  switch (bus) {
    case AudioBus::Music:
      return "Music";
    case AudioBus::Effects:
      return "Effects";
    case AudioBus::Voice:
      return "Voice";
    case AudioBus::Interface:
      return "Interface";
  }
  return "Effects";
}

void AudioMixer::SetBusVolume(AudioBus bus, float volume) { buses_[Index(bus)] = Unit(volume); }

float AudioMixer::busVolume(AudioBus bus) const { return buses_[Index(bus)]; }

void AudioMixer::SetMasterVolume(float volume) { master_ = Unit(volume); }

}  // namespace engine
