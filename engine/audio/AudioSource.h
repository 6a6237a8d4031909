#pragma once
// A component that plays clips from its object's position: one main clip (Play, Stop, Pause,
// UnPause, loop) and any number of one-shots on top of it.
//
// Timing is the audio clock's (see docs/engine/audio.md): a clip started during a frame begins at the
// frame's end and each later frame moves it on by the frame's unscaled time × pitch, with or without
// a sound device. Switching the source or its object off stops it.

#include <cstdint>

#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;
class VoicePool;

class AudioSource : public Component {
 public:
  AudioClipPtr clip;                 // the main clip; a change takes effect at the next Play
  float volume = 1.0f;               // 0 to 1, read every frame
  AudioBus bus = AudioBus::Effects;  // the mixing bus it plays through, read every frame
  float pitch = 1.0f;                // playback rate, read every frame; up to 3, and 0 or less holds playback
  bool loop = false;                 // the main clip starts over at its end; read every frame
  float minDistance = 1.0f;          // metres within which the source is heard at full volume
  float maxDistance = 500.0f;        // metres beyond which it gets no quieter
  float spatialBlend = 0.0f;         // 0 heard at the listener (2D), 1 heard from the object (3D)
  bool playOnAwake = true;           // plays the clip whenever the source is switched on
  bool ignoreListenerPause = false;  // keeps playing while AudioListener::SetPause(true) holds the rest

  ~AudioSource() override;

  // Starts the main clip from its beginning; a clip already playing or paused starts over.
  void Play();
  // Stops the main clip and every one-shot; time goes back to 0.
  void Stop();
  // Holds the main clip and the one-shots where they are; UnPause goes on from there.
  void Pause();
  void UnPause();
  // Plays `oneShotClip` once at volume × volumeScale, overlapping the main clip and other one-shots.
  void PlayOneShot(const AudioClipPtr& oneShotClip, float volumeScale = 1.0f);

  // True while the main clip or a one-shot sounds, or is held only by the listener pause; false
  // after Pause, Stop or the end of every clip.
  bool isPlaying() const;
  // Seconds into the main clip; 0 when it is not playing.
  float time() const;
  // Moves the playing (or paused) main clip to `seconds` into it; ignored when nothing plays.
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class VoicePool;

  AudioSystem* System();
  bool CanStart(const AudioClipPtr& wanted, bool& warned);

  AudioSystem* system_ = nullptr;  // found at the first play
  int mainVoice_ = -1;             // voice of the main clip, -1 when none
  int oneShotCount_ = 0;           // voices of one-shots still sounding
  bool paused_ = false;
  bool warnedNoClip_ = false;
  bool warnedDisabled_ = false;
  bool warnedNoOneShotClip_ = false;
};

}  // namespace engine
