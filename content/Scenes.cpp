#include "content/Scenes.h"

#include "content/gameplay/PlayerLook.h"
#include "content/gameplay/SurvivorLine.h"
#include "content/presentation/Audio.h"
#include "content/sound/MusicScores.h"
#include "content/world/CheckpointWorld.h"
#include "content/world/GameLayers.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"

namespace content {
namespace {

// Each scene starts as one root object named after it; the components that fill it are added as the
// game's subsystems land.
engine::SceneDefinition EmptyScene(const char* name) {
  return {name, {}, [name](engine::World& world) { world.CreateObject(name); }};
}

// The gameplay scene: the checkpoint's world and its survivors under the scene's root, and its sound.
engine::SceneDefinition GameplayScene() {
  return {kGameplayScene, {}, [](engine::World& world) {
            engine::GameObject& root = world.CreateObject(kGameplayScene);
            const CheckpointWorld places = BuildCheckpointWorld(world, &root.transform());
            BuildSurvivorLine(world, places, &root.transform());
            AddPlayerLook(places);
            AddSceneAudio(world, &root.transform(), sound::kGameplayTheme);
          }};
}

// The menu: its sounds and the music that goes on into the game.
engine::SceneDefinition MenuScene() {
  return {kMenuScene, {}, [](engine::World& world) {
            engine::GameObject& root = world.CreateObject(kMenuScene);
            AddSceneAudio(world, &root.transform(), sound::kMenuTheme);
          }};
}

}  // namespace

void RegisterScenes(engine::SceneManager& scenes) {
  NameGameLayers();
  // The first scene registered is the one the game starts in. Until the splash and the menu have their
  // content, the game opens straight on the checkpoint; the splash goes first again once it leads on.
  scenes.Register(GameplayScene());
  scenes.Register(EmptyScene(kSplashScene));
  scenes.Register(MenuScene());
  scenes.Register(EmptyScene(kLoadingScene));
}

}  // namespace content
