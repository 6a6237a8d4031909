#include "game/frontend/MusicManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {
namespace {

// A volume the source can take: within [0, 1], nonsense read as silence.
float AudibleVolume(float volume) { return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f; }

}  // namespace

// The live player is settled at awake, not at start: the scene it comes with reports its load right
// after awake, and the fade that load starts needs the source already there.
void MusicManager::Awake() {
  if (Instance && Instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  engine::DontDestroyOnLoad(gameObject());
  audioSource = &gameObject().AddComponent<engine::AudioSource>();
  audioSource->playOnAwake = false;
  audioSource->clip = musicClip;
  audioSource->loop = true;
  audioSource->bus = engine::AudioBus::Music;
  audioSource->volume = AudibleVolume(normalVolume);
}

void MusicManager::OnEnable() {
  // A copy on its way out must not react to the scene that brought it.
  if (Instance != this || sceneLoadedListener_ != 0) return;
  scenes_ = &engine::Engine::Current().scenes();
  sceneLoadedListener_ =
      scenes_->AddSceneLoadedListener([this](const std::string& sceneName) { OnSceneLoaded(sceneName); });
}

void MusicManager::Start() {
  if (Instance != this) return;
  audioSource->Play();
}

void MusicManager::OnDisable() {
  if (sceneLoadedListener_ == 0) return;
  scenes_->RemoveSceneLoadedListener(sceneLoadedListener_);
  sceneLoadedListener_ = 0;
}

void MusicManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void MusicManager::OnSceneLoaded(const std::string& sceneName) {
  FadeToVolume(IsGameplayScene(sceneName) ? gameplayMinVolume : normalVolume);
}

bool MusicManager::IsGameplayScene(std::string_view sceneName) const {
  return std::find(gameplaySceneNames.begin(), gameplaySceneNames.end(), sceneName) != gameplaySceneNames.end();
}

void MusicManager::FadeToVolume(float target) {
  if (!audioSource) {
    engine::Log::Warning("MusicManager on '{}' is not the music player; its fade is ignored", gameObject().name());
    return;
  }
  StopSequence(volumeRoutine);
  volumeRoutine = StartSequence(FadeRoutine(AudibleVolume(target)));
}

void MusicManager::SetVolumeImmediately(float volume) {
  StopSequence(volumeRoutine);
  if (audioSource) audioSource->volume = AudibleVolume(volume);
}

float MusicManager::GetCurrentVolume() const { return audioSource ? audioSource->volume : 0.0f; }

engine::Sequence MusicManager::FadeRoutine(float target) {
  // A fade that could never end (a duration that is not a number or endless) lands at once instead,
  // as one of 0 or less does.
  const float duration = std::isfinite(fadeDuration) ? fadeDuration : 0.0f;
  const float start = audioSource->volume;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    elapsed += engine::Time::deltaTime();
    audioSource->volume = start + (target - start) * std::clamp(elapsed / duration, 0.0f, 1.0f);
    co_await engine::NextFrame();
  }
  audioSource->volume = target;
}

}  // namespace game
