#include "content/Scenes.h"

#include "content/gameplay/PlayerLook.h"
#include "content/gameplay/SurvivorLine.h"
#include "content/gameplay/ZoneEscort.h"
#include "content/presentation/Audio.h"
#include "content/presentation/Overlay.h"
#include "content/services/AdSetup.h"
#include "content/services/ConnectionOverlay.h"
#include "content/sound/MusicScores.h"
#include "content/world/CheckpointWorld.h"
#include "content/world/GameLayers.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"

namespace content {
namespace {

// The process-wide components (the ad component, the connectivity check) must exist from whichever
// scene the game starts in, so every scene brings them; the first of each is kept for the whole run.
void AddProcessWideComponents(engine::World& world) {
  AddAdManager(world);
  AddConnectivityCheck(world);
}

// Each scene starts as one root object named after it; the components that fill it are added as the
// game's subsystems land.
engine::SceneDefinition EmptyScene(const char* name) {
  return {name, {}, [name](engine::World& world) {
            world.CreateObject(name);
            AddProcessWideComponents(world);
          }};
}

// The gameplay scene: the checkpoint's world, its survivors, their escort, the presentation overlay
// and the scene's sound under the scene's root.
engine::SceneDefinition GameplayScene() {
  return {kGameplayScene, {}, [](engine::World& world) {
            engine::GameObject& root = world.CreateObject(kGameplayScene);
            AddProcessWideComponents(world);
            const CheckpointWorld places = BuildCheckpointWorld(world, &root.transform());
            const SurvivorLine line = BuildSurvivorLine(world, places, &root.transform());
            BuildZoneEscort(world, places, line, &root.transform());
            AddPlayerLook(places);
            BuildPresentationOverlay(world, &root.transform());
            AddSceneAudio(world, &root.transform(), sound::kGameplayTheme);
          }};
}

// The menu: its sounds and the music that goes on into the game.
engine::SceneDefinition MenuScene() {
  return {kMenuScene, {}, [](engine::World& world) {
            engine::GameObject& root = world.CreateObject(kMenuScene);
            AddProcessWideComponents(world);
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
