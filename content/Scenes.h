#pragma once
// Registers the game's scenes with the engine, the splash first.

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
