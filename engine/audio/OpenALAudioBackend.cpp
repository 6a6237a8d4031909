/*
 * Mirrors the audio clock's voices onto OpenAL sources, one channel per voice index. BeginSync
 * makes the context current, renders elapsed time on a loopback device and places the listener;
 * SyncVoice then starts, adjusts or clears one source. The serial kept in each channel tells a
 * continuing sound from a new start. BeginSync has to come first in each sync, since SyncVoice
 * relies on the context being current.
 */
#include "engine/audio/OpenALAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoicePool.h"
#include "engine/core/Log.h"

namespace engine {

// Owns the device, context, sources and buffers. Its destructor copes with a half-opened device,
// so the Open functions can simply return early on failure.
struct OpenALAudioBackend::Device {
  struct Channel {
    ALuint source = 0;    // 0 when OpenAL gave fewer sources than there are voices
    uint32_t serial = 0;  // the voice start this source plays; 0 for none
  };

  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // set for a loopback device only
  int sampleRate = 0;
  double framesOwed = 0.0;  // fraction of a sample frame carried to the next render
  Peaks lastPeaks;
  int resyncs = 0;
  std::array<Channel, VoicePool::kVoiceCount> channels;
  std::unordered_map<uint64_t, ALuint> buffers;  // by clip id
  std::vector<float> scratch;                    // one render chunk, stereo

  ~Device();
  bool MakeContext(const ALCint* attributes, std::string& error);
  ALuint BufferFor(const AudioClip& clip);
  void Render(float frameSeconds);
  void Start(Channel& channel, const VoiceState& state);
  void Follow(Channel& channel, const VoiceState& state);
};

namespace {

constexpr int kRenderChunkFrames = 4096;

// Non-finite samples become silence, because clamp would let NaN through to lround. A sample of
// 0.5 becomes 16384, as 16383.5 rounds away from zero.
std::vector<int16_t> To16Bit(const AudioClip& clip) {
  std::vector<int16_t> pcm;
  pcm.reserve(clip.sampleCount());
  for (float sample : clip.samples()) {
    const float clipped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
    pcm.push_back(static_cast<int16_t>(std::lround(clipped * 32767.0f)));
  }
  return pcm;
}

void ApplyParameters(ALuint source, const VoiceState& state) {
  alSourcef(source, AL_GAIN, state.gain);
  // OpenAL's pitch range starts above 0, so a pitch of 0 or less leaves the source's last value in
  // place.
  if (state.pitch > 0.0f) alSourcef(source, AL_PITCH, state.pitch);
  alSourcei(source, AL_LOOPING, state.loop ? AL_TRUE : AL_FALSE);
  alSource3f(source, AL_POSITION, state.worldPosition.x, state.worldPosition.y, state.worldPosition.z);
  alSourcef(source, AL_REFERENCE_DISTANCE, state.minDistance);
  alSourcef(source, AL_MAX_DISTANCE, state.maxDistance);
}

}  // namespace

OpenALAudioBackend::Device::~Device() {
  if (context != nullptr) {
    // Sources and buffers can only be deleted while their context is current.
    alcMakeContextCurrent(context);
    for (Channel& channel : channels) {
      if (channel.source == 0) continue;
      alSourceStop(channel.source);
      // OpenAL refuses to delete a buffer that is attached to a source, so every source lets go of
      // its buffer before the buffers are deleted.
      alSourcei(channel.source, AL_BUFFER, 0);
      alDeleteSources(1, &channel.source);
    }
    for (auto& [id, buffer] : buffers) {
      if (buffer != 0) alDeleteBuffers(1, &buffer);
    }
    // The context is released before it is destroyed, and destroyed before its device closes.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
  }
  if (device != nullptr) alcCloseDevice(device);
}

bool OpenALAudioBackend::Device::MakeContext(const ALCint* attributes, std::string& error) {
  context = alcCreateContext(device, attributes);
  if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
    error = "no OpenAL context could be made on the device";
    return false;
  }
  // Makes the minimum and maximum distances hold. With a minimum of 1 and OpenAL's default
  // rolloff, a source 4 away has a gain of 1 / 4; nearer than 1 it stays at full gain, and beyond
  // the maximum it falls no further.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  // Turns Doppler off, so positions cannot shift the pitch away from the one the clock counts
  // with.
  alDopplerFactor(0.0f);
  int made = 0;
  for (Channel& channel : channels) {
    // Clears any older error, so the check below is about this source alone. Sources are made one
    // at a time so that those made before a failure stay usable.
    alGetError();
    alGenSources(1, &channel.source);
    if (alGetError() != AL_NO_ERROR) {
      channel.source = 0;
      continue;
    }
    ++made;
  }
  if (made < VoicePool::kVoiceCount) {
    Log::Warning("Audio: OpenAL gave {} of {} voices; the rest keep time silently", made, VoicePool::kVoiceCount);
  }
  return true;
}

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::OpenDefaultDevice(std::string& error) {
  auto device = std::make_unique<Device>();
  device->device = alcOpenDevice(nullptr);
  if (device->device == nullptr) {
    error = "the default OpenAL device did not open";
    return nullptr;
  }
  // Returning here destroys the Device, which closes whatever was opened.
  if (!device->MakeContext(nullptr, error)) return nullptr;
  return std::make_unique<OpenALAudioBackend>(std::move(device));
}

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::OpenLoopbackDevice(int sampleRate, std::string& error) {
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE) {
    error = "this OpenAL has no loopback devices";
    return nullptr;
  }
  auto openLoopback =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto device = std::make_unique<Device>();
  device->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  device->device = openLoopback != nullptr ? openLoopback(nullptr) : nullptr;
  if (device->device == nullptr || device->renderSamples == nullptr || sampleRate <= 0) {
    error = "no OpenAL loopback device could be opened";
    return nullptr;
  }
  device->sampleRate = sampleRate;
  // Two floats per stereo frame: 4096 × 2 = 8192, the most one render call writes.
  device->scratch.resize(static_cast<size_t>(kRenderChunkFrames) * 2);
  // Must match how Render reads the scratch buffer: interleaved stereo floats.
  const ALCint attributes[] = {
      ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, 0};
  if (!device->MakeContext(attributes, error)) return nullptr;
  return std::make_unique<OpenALAudioBackend>(std::move(device));
}

OpenALAudioBackend::OpenALAudioBackend(std::unique_ptr<Device> device) : device_(std::move(device)) {}

// Defined here because unique_ptr needs the complete Device type to delete it.
OpenALAudioBackend::~OpenALAudioBackend() = default;

ALuint OpenALAudioBackend::Device::BufferFor(const AudioClip& clip) {
  if (auto found = buffers.find(clip.id()); found != buffers.end()) return found->second;
  const std::vector<int16_t> pcm = To16Bit(clip);
  ALuint buffer = 0;
  // Drops errors left by earlier calls, which would otherwise be blamed on this clip.
  alGetError();
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
               clip.frequency());
  if (alGetError() != AL_NO_ERROR) {
    Log::Warning("Audio: OpenAL refused clip \"{}\"; it keeps time silently", clip.name());
    if (buffer != 0) alDeleteBuffers(1, &buffer);
    buffer = 0;
  }
  // A refused clip is stored as 0, so it is converted and warned about only once.
  buffers.emplace(clip.id(), buffer);
  return buffer;
}

void OpenALAudioBackend::Device::Render(float frameSeconds) {
  // Reset before the early return, so a call that renders nothing reports zero peaks.
  lastPeaks = {};
  // Written as a negation so that NaN is turned away as well as 0 and negative times.
  if (renderSamples == nullptr || !(frameSeconds > 0.0f)) return;
  framesOwed += static_cast<double>(frameSeconds) * sampleRate;
  // Only whole sample frames can be rendered, and the rest is carried over: 0.0125 s at 44100 per
  // second is 551.25, so 551 are rendered and the quarter counts towards the next call.
  auto frames = static_cast<int64_t>(framesOwed);
  framesOwed -= static_cast<double>(frames);
  while (frames > 0) {
    // Keeps each call within the scratch buffer: 10000 frames go as 4096, 4096 and 1808, with the
    // peaks taken over all three.
    const int chunk = static_cast<int>(std::min<int64_t>(frames, kRenderChunkFrames));
    renderSamples(device, scratch.data(), chunk);
    for (int i = 0; i < chunk; ++i) {
      lastPeaks.left = std::max(lastPeaks.left, std::abs(scratch[2 * i]));
      lastPeaks.right = std::max(lastPeaks.right, std::abs(scratch[2 * i + 1]));
    }
    frames -= chunk;
  }
}

// Only loads and positions the source; Follow, which SyncVoice calls afterwards, sets it playing.
void OpenALAudioBackend::Device::Start(Channel& channel, const VoiceState& state) {
  // OpenAL does not allow the buffer of a playing or paused source to be changed.
  alSourceStop(channel.source);
  alSourcei(channel.source, AL_BUFFER, static_cast<ALint>(BufferFor(*state.clip)));
  alSourcef(channel.source, AL_SEC_OFFSET, static_cast<float>(state.offset));
  // Recorded even when the clip was refused, so the start is not repeated at every sync.
  channel.serial = state.serial;
}

// Brings a started source in line with the clock: held or playing, and at the clock's position.
void OpenALAudioBackend::Device::Follow(Channel& channel, const VoiceState& state) {
  ALint playState = AL_INITIAL;
  alGetSourcei(channel.source, AL_SOURCE_STATE, &playState);
  if (state.held) {
    if (playState == AL_PLAYING) alSourcePause(channel.source);
    return;
  }
  const double length = state.clip->length();
  if (playState != AL_PLAYING) {
    // A source that ran out a moment before the clock's end stays quiet until the clock frees it.
    const bool ranOut = playState == AL_STOPPED && !state.loop && state.offset + kResyncTolerance >= length;
    // In a 2 s clip with the clock at 1.97, a stopped source is left alone, since 1.97 + 0.05
    // passes the end; at 1.5 it is started again below.
    if (ranOut) return;
    // Set before playing, so a source resumes from the clock's position and not from where OpenAL
    // left it.
    alSourcef(channel.source, AL_SEC_OFFSET, static_cast<float>(state.offset));
    alSourcePlay(channel.source);
    return;
  }
  ALfloat offset = 0.0f;
  alGetSourcef(channel.source, AL_SEC_OFFSET, &offset);
  double drift = std::abs(offset - state.offset);
  // In a 2 s loop, 1.99 against 0.01 is 1.98 apart directly but only 0.02 across the loop point,
  // so the source is not moved.
  if (state.loop) drift = std::min(drift, length - drift);  // either side of the loop point
  if (drift > kResyncTolerance) {
    alSourcef(channel.source, AL_SEC_OFFSET, static_cast<float>(state.offset));
    ++resyncs;
  }
}

void OpenALAudioBackend::SetSuspended(bool suspended) {
  // Devices without the pause extension (and loopback devices, which only sound when rendered) are
  // silent anyway while no sync renders or starts anything.
  if (device_->renderSamples != nullptr || !alcIsExtensionPresent(device_->device, "ALC_SOFT_pause_device")) return;
  auto pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device_->device, "alcDevicePauseSOFT"));
  auto resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(device_->device, "alcDeviceResumeSOFT"));
  // A function that was not found is skipped.
  if (suspended && pause) pause(device_->device);
  if (!suspended && resume) resume(device_->device);
}

void OpenALAudioBackend::BeginSync(float frameSeconds, const ListenerState& listener) {
  alcMakeContextCurrent(device_->context);
  // Comes before the listener and voices are updated, so the time that has gone by is rendered
  // with the settings it had.
  device_->Render(frameSeconds);
  alListener3f(AL_POSITION, listener.position.x, listener.position.y, listener.position.z);
  const ALfloat orientation[] = {listener.forward.x, listener.forward.y, listener.forward.z,
                                 listener.up.x,      listener.up.y,      listener.up.z};
  alListenerfv(AL_ORIENTATION, orientation);
}

void OpenALAudioBackend::SyncVoice(int index, const VoiceState* state) {
  Device::Channel& channel = device_->channels[static_cast<size_t>(index)];
  // A voice without a source stays silent, while the clock still times it.
  if (channel.source == 0) return;
  if (state == nullptr) {
    // Serial 0 means the channel is already cleared, so idle voices need no OpenAL calls.
    if (channel.serial == 0) return;
    alSourceStop(channel.source);
    alSourcei(channel.source, AL_BUFFER, 0);
    channel.serial = 0;
    return;
  }
  // The order matters: the new clip is loaded, then gain, pitch and position are set, and only
  // then may Follow play it, so a sound does not begin with the settings of the one before.
  if (state->serial != channel.serial) device_->Start(channel, *state);
  ApplyParameters(channel.source, *state);
  device_->Follow(channel, *state);
}

// Stays at zero on the default device, where Render returns before measuring.
OpenALAudioBackend::Peaks OpenALAudioBackend::lastFramePeaks() const { return device_->lastPeaks; }

float OpenALAudioBackend::PlayedOffset(int voice) const {
  const Device::Channel& channel = device_->channels[static_cast<size_t>(voice)];
  if (channel.source == 0) return -1.0f;
  // Made current here too, so the query does not depend on a sync having run before it.
  alcMakeContextCurrent(device_->context);
  ALint playState = AL_INITIAL;
  alGetSourcei(channel.source, AL_SOURCE_STATE, &playState);
  if (playState != AL_PLAYING) return -1.0f;
  ALfloat offset = 0.0f;
  alGetSourcef(channel.source, AL_SEC_OFFSET, &offset);
  return offset;
}

int OpenALAudioBackend::resyncCount() const { return device_->resyncs; }

}  // namespace engine
