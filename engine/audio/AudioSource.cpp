/*
 * Turns play, pause and stop requests into calls on the audio system's voice pool. Play and
 * PlayOneShot first pass CanStart, then start a voice stamped with the current frame. The voice
 * index and one-shot count that the queries rely on are kept by VoicePool, as a friend.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// The source's voices are stopped before it goes away; a null system_ means it never got as far as
// playing.
AudioSource::~AudioSource() {
  if (system_ != nullptr) system_->voices().StopAll(*this);
}

AudioSystem* AudioSource::System() {
  if (system_ == nullptr) system_ = &Engine::Current().GetOrAddSystem<AudioSystem>();
  return system_;
}

// The caller passes the flag for a missing clip, so Play and PlayOneShot each get their own single
// warning.
bool AudioSource::CanStart(const AudioClipPtr& wanted, bool& warned) {
  if (!isActiveAndEnabled()) {
    if (!warnedDisabled_) {
      warnedDisabled_ = true;
      Log::Warning("AudioSource on \"{}\" cannot play while it is switched off", gameObject().name());
    }
    return false;
  }
  if (wanted == nullptr || wanted->sampleCount() == 0) {
    // Warned once per source: callers such as a looping hum ask every frame.
    if (!warned) {
      warned = true;
      Log::Warning("AudioSource on \"{}\" has no clip to play", gameObject().name());
    }
    return false;
  }
  return true;
}

void AudioSource::Play() {
  if (!CanStart(clip, warnedNoClip_)) return;
  AudioSystem& system = *System();
  paused_ = false;
  system.voices().StartMain(*this, clip, system.frame());
}

void AudioSource::Stop() {
  if (system_ != nullptr) system_->voices().StopAll(*this);
  paused_ = false;
}

void AudioSource::Pause() {
  // Ignored when nothing sounds: PlayOneShot does not clear paused_, so a pause set now would
  // still apply to a later one-shot.
  if (mainVoice_ >= 0 || oneShotCount_ > 0) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(const AudioClipPtr& oneShotClip, float volumeScale) {
  if (!CanStart(oneShotClip, warnedNoOneShotClip_)) return;
  AudioSystem& system = *System();
  system.voices().StartOneShot(*this, oneShotClip, volumeScale, system.frame());
}

bool AudioSource::isPlaying() const { return (mainVoice_ >= 0 || oneShotCount_ > 0) && !paused_; }

float AudioSource::time() const {
  // A main voice exists only after Play has set system_, so no null check is needed below.
  if (mainVoice_ < 0) return 0.0f;
  return static_cast<float>(system_->voices().Position(mainVoice_));
}

void AudioSource::SetTime(float seconds) {
  if (mainVoice_ < 0) return;
  // Negative and NaN times go to the start.
  system_->voices().SetPosition(mainVoice_, seconds > 0.0f ? seconds : 0.0);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip != nullptr) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
