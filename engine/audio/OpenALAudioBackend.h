#pragma once
// Renders the audio clock's voices through OpenAL Soft: one OpenAL source per voice, made when the
// device opens, and one OpenAL buffer per clip, made the first time the clip plays (kept until the
// device closes).
//
// OpenAL only follows the clock: each sync sets gain, pitch, loop and position, pauses and resumes,
// restarts a voice whose serial changed, and moves OpenAL's offset back to the clock's position when
// the two drift apart by more than kResyncTolerance.

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenALAudioBackend final : public AudioBackend {
 public:
  static constexpr float kResyncTolerance = 0.05f;  // seconds

  // The default output device; nullptr with `error` saying why when it cannot be opened.
  static std::unique_ptr<OpenALAudioBackend> OpenDefaultDevice(std::string& error);
  // A device that renders only when asked: each sync first renders the frame that has gone by, at
  // `sampleRate` stereo frames per second, so OpenAL advances exactly with the game's frames.
  // For offline rendering and for tests on machines without a sound card.
  static std::unique_ptr<OpenALAudioBackend> OpenLoopbackDevice(int sampleRate, std::string& error);

  ~OpenALAudioBackend() override;

  const char* name() const override { return "OpenAL"; }
  void BeginSync(float frameSeconds, const ListenerState& listener) override;
  void SyncVoice(int index, const VoiceState* state) override;
  void SetSuspended(bool suspended) override;

  // Loopback only: the loudest sample of each channel rendered for the last frame, 0 to 1.
  struct Peaks {
    float left = 0.0f;
    float right = 0.0f;
  };
  Peaks lastFramePeaks() const;
  // Where OpenAL's own source for a voice is in its clip, in seconds; negative unless it is playing.
  float PlayedOffset(int voice) const;
  // How many times the clock has moved OpenAL's offset since the device opened.
  int resyncCount() const;

  struct Device;
  explicit OpenALAudioBackend(std::unique_ptr<Device> device);  // use the Open functions

 private:
  std::unique_ptr<Device> device_;
};

}  // namespace engine
