/*
 * Runs the audio clock and has a backend follow it. The voice pool keeps the timing, so with a
 * null backend sounds still advance and end as usual. OnAnimate updates suspended_ and OnFrameEnd
 * reads it, so both stand still while the application is paused.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

AudioSystem::AudioSystem() : AudioSystem(OpenBackend(Engine::Current().options().headless)) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : time_(Engine::Current().time()), backend_(std::move(backend)) {
  // Replaced here so that the other methods can use backend_ without a check.
  if (backend_ == nullptr) backend_ = std::make_unique<NullAudioBackend>();
  listeners_.reserve(8);
}

AudioSystem::~AudioSystem() = default;

std::unique_ptr<AudioBackend> AudioSystem::OpenBackend(bool headless) {
  if (headless) return std::make_unique<NullAudioBackend>();
  std::string error;
  if (auto device = OpenALAudioBackend::OpenDefaultDevice(error)) return device;
  Log::Warning("Audio: no sound device could be opened ({}); sounds keep time silently", error);
  return std::make_unique<NullAudioBackend>();
}

uint64_t AudioSystem::frame() const { return time_.frameCount(); }

void AudioSystem::OnAnimate(float /*deltaTime*/) {
  // A paused application (the window minimised) holds every sound where it is.
  const bool suspended = Engine::Current().application().paused();
  if (suspended != suspended_) {
    // The backend is told only when the state changes, not every frame.
    suspended_ = suspended;
    backend_->SetSuspended(suspended);
  }
  if (suspended_) return;
  // Unscaled: a time scale of 0 must not freeze the pause menu's own sounds; the listener pause
  // is what holds the rest.
  voices_.Advance(time_.unscaledDeltaTime(), time_.frameCount(), listenerPaused_);
}

void AudioSystem::OnFrameEnd() {
  if (suspended_) return;
  const ListenerState listenerState = CurrentListener();
  // Must come before the voices: the OpenAL backend makes its context current here and renders the
  // elapsed time with the voices as the last sync left them.
  backend_->BeginSync(time_.unscaledDeltaTime(), listenerState);
  VoiceState state;
  for (int i = 0; i < VoicePool::kVoiceCount; ++i) {
    const bool busy = voices_.Describe(i, listenerPaused_, listenerState, mixer_, state);
    // nullptr marks a free voice, so the backend can stop whatever it still plays there.
    backend_->SyncVoice(i, busy ? &state : nullptr);
  }
}

void AudioSystem::AddListener(AudioListener& listener) {
  // Adding a listener again moves it to the back, where listener() picks it, without listing it
  // twice.
  RemoveListener(listener);
  listeners_.push_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) { std::erase(listeners_, &listener); }

ListenerState AudioSystem::CurrentListener() const {
  // Without a listener the default state is what the backend gets.
  ListenerState state;
  if (const AudioListener* heard = listener()) {
    const Transform& transform = heard->transform();
    state.position = transform.position();
    state.forward = transform.forward();
    state.up = transform.up();
  }
  return state;
}

}  // namespace engine
