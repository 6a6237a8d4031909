#include "content/Scenes.h"

#include "content/defence/ZombieDefence.h"
#include "content/gameplay/CheckpointRun.h"
#include "content/gameplay/PlayerLook.h"
#include "content/gameplay/SurvivorLine.h"
#include "content/gameplay/ZoneEscort.h"
#include "content/loading/LoadingScene.h"
#include "content/menu/MenuScene.h"
#include "content/options/OptionsApply.h"
#include "content/options/OptionsScreen.h"
#include "content/presentation/Audio.h"
#include "content/presentation/Overlay.h"
#include "content/services/AdSetup.h"
#include "content/services/ConnectionOverlay.h"
#include "content/sound/MusicScores.h"
#include "content/splash/SplashScene.h"
#include "content/world/CheckpointWorld.h"
#include "content/world/GameLayers.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace content {
namespace {

// The process-wide components (the ad component, the connectivity check) must exist from whichever
// scene the game starts in, so every scene brings them; the first of each is kept for the whole run.
void AddProcessWideComponents(engine::World& world) {
  AddAdManager(world);
  AddConnectivityCheck(world);
}

// A front-end scene: one root object named after it, the process-wide components, then its content.
template <typename Build>
engine::SceneDefinition FrontEndScene(const char* name, Build build) {
  return {name, {}, [name, build](engine::World& world) {
            world.CreateObject(name);
            AddProcessWideComponents(world);
            build(world);
            options::AddOptionsApplier(world);
          }};
}

// The gameplay scene: the checkpoint's world, its survivors, their escort, the presentation overlay,
// the zombie defence, the run controller's partners with the intro and the interface, and the scene's
// sound under the scene's root.
engine::SceneDefinition GameplayScene() {
  return {kGameplayScene, {}, [](engine::World& world) {
            engine::GameObject& root = world.CreateObject(kGameplayScene);
            AddProcessWideComponents(world);
            // The scene's own, made first: while the scene loads, the one of the scene before may
            // still be there, and it goes when that scene goes.
            world.CreateObject("EventSystem", &root.transform()).AddComponent<engine::ui::EventSystem>();
            const CheckpointWorld places = BuildCheckpointWorld(world, &root.transform());
            const SurvivorLine line = BuildSurvivorLine(world, places, &root.transform());
            const ZoneEscort escort = BuildZoneEscort(world, places, line, &root.transform());
            const PlayerLook look = AddPlayerLook(places);
            game::VoiceOverManager* inspector = places.booth ? &AddInspectorVoiceOver(*places.booth) : nullptr;
            const PresentationOverlay overlay = BuildPresentationOverlay(world, &root.transform());
            const ZombieDefence defence = BuildZombieDefence(world, places, &root.transform());
            BuildCheckpointRun(world, {places, line, escort, look, overlay, defence, inspector}, &root.transform());
            AddSceneAudio(world, &root.transform(), sound::kGameplayTheme);
            options::BuildOptionsScreen(world);
            options::AddOptionsApplier(world);
          }};
}

// The menu, its sounds and the music that goes on into the game.
void BuildMenuWithMusic(engine::World& world) {
  BuildMenuScene(world);
  AddSceneAudio(world, nullptr, sound::kMenuTheme);
}

}  // namespace

void RegisterScenes(engine::SceneManager& scenes) {
  NameGameLayers();
  // The first scene registered is the one the game starts in: the splash, which leads through the
  // loading scene to the menu.
  scenes.Register(FrontEndScene(kSplashScene, BuildSplashScene));
  scenes.Register(FrontEndScene(kMenuScene, BuildMenuWithMusic));
  scenes.Register(FrontEndScene(kLoadingScene, BuildLoadingScene));
  scenes.Register(GameplayScene());
}

}  // namespace content
