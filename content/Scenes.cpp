#include "content/Scenes.h"

#include "content/gameplay/PlayerLook.h"
#include "content/gameplay/SurvivorLine.h"
#include "content/services/AdSetup.h"
#include "content/world/CheckpointWorld.h"
#include "content/world/GameLayers.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"

namespace content {
namespace {

// Each scene starts as one root object named after it; the components that fill it are added as the
// game's subsystems land. Every scene carries the ad component, so it exists from whichever scene the
// game starts in; the first copy is kept for the whole run.
engine::SceneDefinition EmptyScene(const char* name) {
  return {name, {}, [name](engine::World& world) {
            world.CreateObject(name);
            AddAdManager(world);
          }};
}

// The gameplay scene: the checkpoint's world and its survivors under the scene's root.
engine::SceneDefinition GameplayScene() {
  return {kGameplayScene, {}, [](engine::World& world) {
            engine::GameObject& root = world.CreateObject(kGameplayScene);
            AddAdManager(world);
            const CheckpointWorld places = BuildCheckpointWorld(world, &root.transform());
            BuildSurvivorLine(world, places, &root.transform());
            AddPlayerLook(places);
          }};
}

}  // namespace

void RegisterScenes(engine::SceneManager& scenes) {
  NameGameLayers();
  // The first scene registered is the one the game starts in. Until the splash and the menu have their
  // content, the game opens straight on the checkpoint; the splash goes first again once it leads on.
  scenes.Register(GameplayScene());
  scenes.Register(EmptyScene(kSplashScene));
  scenes.Register(EmptyScene(kMenuScene));
  scenes.Register(EmptyScene(kLoadingScene));
}

}  // namespace content
