#include "content/Scenes.h"

#include "engine/core/Scenes.h"
#include "engine/core/World.h"

namespace content {
namespace {

// Each scene starts as one root object named after it; the components that fill it are added as the
// game's subsystems land.
engine::SceneDefinition EmptyScene(const char* name) {
  return {name, {}, [name](engine::World& world) { world.CreateObject(name); }};
}

}  // namespace

void RegisterScenes(engine::SceneManager& scenes) {
  scenes.Register(EmptyScene(kSplashScene));
  scenes.Register(EmptyScene(kMenuScene));
  scenes.Register(EmptyScene(kLoadingScene));
  scenes.Register(EmptyScene(kGameplayScene));
}

}  // namespace content
