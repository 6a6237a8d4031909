#include "app/Game.h"

#include <csignal>

#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/frontend/GameModeManager.h"

namespace app {
namespace {

volatile std::sig_atomic_t gStopRequested = 0;
void RequestStop(int) { gStopRequested = 1; }

spdlog::level::level_enum LevelFromName(const std::string& name) { return spdlog::level::from_str(name); }

bool TimeIsUp(const Options& options, engine::Engine& engine) {
  if (options.frames && engine.time().frameCount() >= *options.frames) return true;
  // A tolerance keeps a whole number of frames from running one too many to rounding.
  if (options.seconds && engine.time().time() + 1e-7 >= *options.seconds) return true;
  return false;
}

}  // namespace

int RunGame(const Options& options) {
  engine::Log::Configure(LevelFromName(options.logLevel), true);
  if (!options.headless) {
    engine::Log::Info("This build has no window yet; running headless");
  }

  engine::EngineOptions engineOptions;
  engineOptions.headless = true;
  engineOptions.dataDirectory = options.dataDirectory;
  engineOptions.seed = options.seed;
  engine::Engine engine(engineOptions);
  engine::Log::Info("Random seed {}", engine.seed());

  if (options.mode) {
    game::GameModeManager::SelectedMode =
        *options.mode == "shooting" ? game::GameplayMode::Shooting : game::GameplayMode::Scanning;
  }

  content::RegisterScenes(engine.scenes());
  const std::string scene = options.scene.empty() ? engine.scenes().firstSceneName() : options.scene;
  if (!engine.scenes().HasScene(scene)) {
    engine::Log::Error("There is no scene named '{}'", scene);
    return 2;
  }
  engine.scenes().LoadSceneImmediately(scene);

  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  const auto frameTime = static_cast<float>(options.frameTime);
  while (!gStopRequested && !engine.application().quitRequested() && !TimeIsUp(options, engine)) {
    engine.Frame(frameTime);
  }

  engine::Log::Info("Stopped after {} frames, {:.2f} s of game time", engine.time().frameCount(), engine.time().time());
  engine.Shutdown();
  return 0;
}

}  // namespace app
