#pragma once
// Registers the game's scenes with the engine; the first one is where the game starts.

namespace engine {
class SceneManager;
}

namespace content {

inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kMenuScene = "Menu";
inline constexpr const char* kLoadingScene = "Loading";
inline constexpr const char* kGameplayScene = "NewGameplay";

void RegisterScenes(engine::SceneManager& scenes);

}  // namespace content
