#include "engine/audio/VoicePool.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Rounding of summed frame times must not keep a clip playing for one more frame.
constexpr double kEndTolerance = 1e-6;

// A pitch the clock can run at: 0 (held) for nonsense or 0 and less, at most kMaxPitch.
float ClockRate(float pitch) {
  if (!(pitch > 0.0f)) return 0.0f;
  return std::min(pitch, VoicePool::kMaxPitch);
}

// Clamps into [0, 1], reading nonsense as 0.
float Unit(float value) { return value > 0.0f ? std::min(value, 1.0f) : 0.0f; }
float NonNegative(float value) { return value > 0.0f ? value : 0.0f; }

}  // namespace

int VoicePool::FindFree() {
  for (int i = 0; i < kVoiceCount; ++i) {
    if (voices_[i].owner == nullptr) return i;
  }
  if (!warnedFull_) {
    warnedFull_ = true;
    Log::Warning("Audio: all {} voices are busy; sounds started while none is free are dropped", kVoiceCount);
  }
  return -1;
}

void VoicePool::Begin(Voice& voice, AudioClipPtr clip, uint64_t frame) {
  voice.clip = std::move(clip);
  voice.position = 0.0;
  voice.startFrame = frame;
  voice.serial = nextSerial_++;
  if (nextSerial_ == 0) nextSerial_ = 1;  // 0 stands for "never started" in the backends
}

bool VoicePool::StartMain(AudioSource& source, AudioClipPtr clip, uint64_t frame) {
  int index = source.mainVoice_;
  if (index < 0) {
    index = FindFree();
    if (index < 0) return false;
    voices_[index].owner = &source;
    voices_[index].oneShot = false;
    voices_[index].volumeScale = 1.0f;
    source.mainVoice_ = index;
    ++busy_;
  }
  Begin(voices_[index], std::move(clip), frame);
  return true;
}

bool VoicePool::StartOneShot(AudioSource& source, AudioClipPtr clip, float volumeScale, uint64_t frame) {
  const int index = FindFree();
  if (index < 0) return false;
  Voice& voice = voices_[index];
  voice.owner = &source;
  voice.oneShot = true;
  voice.volumeScale = volumeScale;
  Begin(voice, std::move(clip), frame);
  ++source.oneShotCount_;
  ++busy_;
  return true;
}

void VoicePool::Free(Voice& voice) {
  AudioSource& owner = *voice.owner;
  if (voice.oneShot) {
    --owner.oneShotCount_;
  } else {
    owner.mainVoice_ = -1;
  }
  if (owner.mainVoice_ < 0 && owner.oneShotCount_ == 0) owner.paused_ = false;
  voice.owner = nullptr;
  voice.clip.reset();
  --busy_;
}

void VoicePool::StopAll(AudioSource& source) {
  for (Voice& voice : voices_) {
    if (voice.owner == &source) Free(voice);
  }
}

void VoicePool::SetPosition(int voice, double seconds) {
  const double length = voices_[voice].clip->length();
  voices_[voice].position = std::clamp(seconds, 0.0, std::max(0.0, length - kEndTolerance));
}

bool VoicePool::Held(const Voice& voice, bool listenerPaused) const {
  const AudioSource& owner = *voice.owner;
  if (owner.paused_) return true;
  if (listenerPaused && !owner.ignoreListenerPause) return true;
  return ClockRate(owner.pitch) == 0.0f;
}

void VoicePool::Advance(double seconds, uint64_t frame, bool listenerPaused) {
  for (Voice& voice : voices_) {
    if (voice.owner == nullptr || voice.startFrame == frame || Held(voice, listenerPaused)) continue;
    voice.position += seconds * ClockRate(voice.owner->pitch);
    const double length = voice.clip->length();
    if (voice.position + kEndTolerance < length) continue;
    const bool loops = !voice.oneShot && voice.owner->loop;
    if (!loops) {
      Free(voice);
      continue;
    }
    voice.position = std::fmod(voice.position, length);
    if (voice.position + kEndTolerance >= length) voice.position = 0.0;
  }
}

bool VoicePool::Describe(int index, bool listenerPaused, const ListenerState& listener, const AudioMixer& mixer,
                         VoiceState& out) const {
  const Voice& voice = voices_[index];
  if (voice.owner == nullptr) return false;
  const AudioSource& owner = *voice.owner;
  out.clip = voice.clip.get();
  out.serial = voice.serial;
  out.offset = voice.position;
  // Source × bus × master. Music ducking lives in the source's volume (the music player fades it),
  // so it multiplies with the bus and master volumes here too.
  out.gain = Unit(owner.volume * voice.volumeScale) * mixer.BusGain(owner.bus);
  out.pitch = ClockRate(owner.pitch);
  out.loop = !voice.oneShot && owner.loop;
  out.held = Held(voice, listenerPaused);
  // A partly spatial source is heard from a point between the listener and the object.
  const float blend = Unit(owner.spatialBlend);
  out.worldPosition = listener.position + (owner.transform().position() - listener.position) * blend;
  out.minDistance = NonNegative(owner.minDistance);
  out.maxDistance = std::max(NonNegative(owner.maxDistance), out.minDistance);
  return true;
}

}  // namespace engine
