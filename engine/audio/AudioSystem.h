#pragma once
// The audio area in the frame: advances the audio clock in OnAnimate by the frame's unscaled time
// and hands the result to the backend at the end of the frame.
//
// Made on first use with the engine's defaults: the null backend when headless, else the default
// OpenAL device, falling back to the null backend (with one log line) when no device opens.

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoicePool.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class AudioListener;
class TimeState;

class AudioSystem final : public EngineSystem {
 public:
  AudioSystem();
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;

  // The backend a game run gets: null when headless, else OpenAL's default device or, when that
  // cannot be opened, null with a warning saying so.
  static std::unique_ptr<AudioBackend> OpenBackend(bool headless);

  void OnAnimate(float deltaTime) override;
  void OnFrameEnd() override;

  AudioBackend& backend() { return *backend_; }
  VoicePool& voices() { return voices_; }
  // Bus and master volumes; the options menu sets them from the stored settings.
  AudioMixer& mixer() { return mixer_; }
  // The frame sounds started now belong to: they start sounding at its end.
  uint64_t frame() const;

  bool listenerPaused() const { return listenerPaused_; }
  void SetListenerPaused(bool paused) { listenerPaused_ = paused; }
  void AddListener(AudioListener& listener);
  void RemoveListener(AudioListener& listener);
  // The listener heard through, or nullptr.
  AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }

 private:
  ListenerState CurrentListener() const;

  const TimeState& time_;
  std::unique_ptr<AudioBackend> backend_;
  VoicePool voices_;
  AudioMixer mixer_;
  std::vector<AudioListener*> listeners_;
  bool listenerPaused_ = false;
  bool suspended_ = false;  // the application is paused: the clock holds and the device is silent
};

}  // namespace engine
