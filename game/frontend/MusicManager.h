#pragma once
// The one background-music player of the game. The first one made becomes `Instance`, survives
// scene loads and keeps its theme playing across them; any later copy removes itself, so the music
// never restarts on a scene change. In gameplay scenes it ducks the music with a short fade (heard
// at the duck times the music bus's volume).

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class SceneManager;
}  // namespace engine

namespace game {

class MusicManager : public engine::Component {
 public:
  static inline MusicManager* Instance = nullptr;  // the live player; empty once it is destroyed

  engine::AudioClipPtr musicClip;                           // loops
  float normalVolume = 1.0f;                                // 0 to 1, outside gameplay scenes
  float gameplayMinVolume = 0.3f;                           // 0 to 1, in gameplay scenes
  float fadeDuration = 1.0f;                                // seconds; 0 or less changes the volume at once
  std::vector<std::string> gameplaySceneNames{"Gameplay"};  // compared exactly
  engine::AudioSource* audioSource = nullptr;               // made at awake by the live player

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Fades from the current volume to `target` (clamped to [0, 1]) over fadeDuration of game time,
  // replacing a fade that is running.
  void FadeToVolume(float target);
  // Stops a running fade and sets the volume, clamped to [0, 1].
  void SetVolumeImmediately(float volume);
  float GetCurrentVolume() const;
  bool IsGameplayScene(std::string_view sceneName) const;
  bool IsFading() const { return volumeRoutine.IsRunning(); }

  // Each finished scene load: ducked in gameplay scenes, back up elsewhere.
  void OnSceneLoaded(const std::string& sceneName);

 private:
  engine::Sequence FadeRoutine(float target);

  engine::SequenceHandle volumeRoutine;  // at most one fade runs
  engine::SceneManager* scenes_ = nullptr;
  int sceneLoadedListener_ = 0;
};

}  // namespace game
