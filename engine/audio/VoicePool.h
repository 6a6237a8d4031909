#pragma once
// The audio clock: a fixed pool of voices, each one clip playing for a source, with the position
// the game reads. It follows the frame times it is given, never the wall clock.

#include <array>
#include <cstdint>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSource;

class VoicePool {
 public:
  static constexpr int kVoiceCount = 64;
  static constexpr float kMaxPitch = 3.0f;

  // (Re)starts the source's main voice at 0 in frame `frame`; false when every voice is busy.
  bool StartMain(AudioSource& source, AudioClipPtr clip, uint64_t frame);
  // Adds a one-shot voice for the source; false when every voice is busy.
  bool StartOneShot(AudioSource& source, AudioClipPtr clip, float volumeScale, uint64_t frame);
  // Frees every voice of the source.
  void StopAll(AudioSource& source);

  double Position(int voice) const { return voices_[voice].position; }
  void SetPosition(int voice, double seconds);

  // Moves every voice that is not held on by `seconds` × its pitch, wrapping loops and freeing
  // voices that reach the end of their clip. Voices started in `frame` itself stay at their start.
  void Advance(double seconds, uint64_t frame, bool listenerPaused);
  // What a voice sounds like now, for the backend, its gain mixed through its source's bus; false
  // for a free voice.
  bool Describe(int voice, bool listenerPaused, const ListenerState& listener, const AudioMixer& mixer,
                VoiceState& out) const;

  int busyCount() const { return busy_; }

 private:
  struct Voice {
    AudioSource* owner = nullptr;  // nullptr: free
    AudioClipPtr clip;
    double position = 0.0;
    float volumeScale = 1.0f;
    bool oneShot = false;
    uint64_t startFrame = 0;
    uint32_t serial = 0;
  };

  int FindFree();
  void Begin(Voice& voice, AudioClipPtr clip, uint64_t frame);
  void Free(Voice& voice);
  bool Held(const Voice& voice, bool listenerPaused) const;

  static_assert(kVoiceCount == NullAudioBackend::kSlotCount);
  std::array<Voice, kVoiceCount> voices_;
  uint32_t nextSerial_ = 1;
  int busy_ = 0;
  bool warnedFull_ = false;
};

}  // namespace engine
