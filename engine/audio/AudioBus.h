#pragma once
// The mixing buses: every audio source plays through one of them, each with its own volume, and all
// of them through the master volume. A voice is heard at
//   source volume × bus volume × master volume
// (each clamped to [0, 1]). A music player that ducks its music does so through its source's
// volume, so ducking multiplies with the bus and master volumes without anything more here.

#include <array>
#include <cstddef>
#include <string_view>

namespace engine {

enum class AudioBus { Music = 0, Effects = 1, Voice = 2, Interface = 3 };

inline constexpr size_t kAudioBusCount = 4;

std::string_view AudioBusName(AudioBus bus);

class AudioMixer {
 public:
  // Volumes are clamped to [0, 1]; a value that is not a number counts as 0.
  void SetBusVolume(AudioBus bus, float volume);
  float busVolume(AudioBus bus) const;
  void SetMasterVolume(float volume);
  float masterVolume() const { return master_; }

  // What a source's own volume (already × any one-shot scale and any ducking) is multiplied by.
  float BusGain(AudioBus bus) const { return busVolume(bus) * master_; }

 private:
  std::array<float, kAudioBusCount> buses_{1.0f, 1.0f, 1.0f, 1.0f};
  float master_ = 1.0f;
};

}  // namespace engine
