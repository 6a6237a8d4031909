#include "app/Game.h"

#include <chrono>
#include <csignal>

#include "app/RunReportFile.h"
#include "app/RunSetup.h"
#include "app/WindowedLoop.h"
#include "content/Scenes.h"
#include "content/services/ConnectionOverlay.h"
#include "engine/ads/AdService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/frontend/GameModeManager.h"
#include "game/run/RunReport.h"

namespace app {
namespace {

volatile std::sig_atomic_t gStopRequested = 0;
void RequestStop(int) { gStopRequested = 1; }
bool StopRequested() { return gStopRequested != 0; }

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
  const auto wallStart = std::chrono::steady_clock::now();

  engine::EngineOptions engineOptions;
  engineOptions.headless = options.headless;
  engineOptions.dataDirectory = options.dataDirectory;
  engineOptions.seed = options.seed;
  engine::Engine engine(engineOptions);
  engine::Log::Info("Random seed {}", engine.seed());
  // With no display the window logs why and the game goes on headless.
  const bool windowed = !options.headless && OpenWindow(options, engine);
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  if (options.benchRender) {
    if (!windowed) {
      engine::Log::Error("The render benchmark needs a window");
      return 1;
    }
    return RunRenderBenchmark(options, engine, StopRequested);
  }

  if (options.mode) {
    game::GameModeManager::SelectedMode =
        *options.mode == "shooting" ? game::GameplayMode::Shooting : game::GameplayMode::Scanning;
  }

  content::SetProbeUrlsOverride(options.probes);
  auto ads = engine::ads::AdProviderConfig::For(*engine::ads::ParseAdServiceMode(options.ads));
  // With no one there to close a full-screen advertisement it closes itself; the autoplay player closes its own.
  ads.closeWhenWatched = options.headless && !options.autoplay;
  engine.GetOrAddSystem<engine::ads::AdService>().Configure(ads);
  content::RegisterScenes(engine.scenes());
  const std::string scene = options.scene.empty() ? engine.scenes().firstSceneName() : options.scene;
  if (!engine.scenes().HasScene(scene)) {
    engine::Log::Error("There is no scene named '{}'", scene);
    return 2;
  }
  ApplySettingOverrides(options.settings, engine.settings());
  InstallTuning(options, engine);
  StartAutoplay(options, engine, windowed);
  engine.scenes().LoadSceneImmediately(scene);

  if (!windowed && !options.screenshot.empty()) {
    engine::Log::Error("A screenshot needs a window; none could be opened");
    return 1;
  }
  int status = 0;
  if (windowed) {
    status = RunWindowedLoop(options, engine, StopRequested);
  } else {
    const auto frameTime = static_cast<float>(options.frameTime);
    while (!gStopRequested && !engine.application().quitRequested() && !TimeIsUp(options, engine)) {
      engine.Frame(frameTime);
    }
  }

  engine::Log::Info("Stopped after {} frames, {:.2f} s of game time", engine.time().frameCount(), engine.time().time());
  if (!options.report.empty()) {
    const RunFigures figures{engine.seed(), engine.time().time(),
                             std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count()};
    if (!WriteRunReport(options.report, game::RunReport::Current(), figures) && status == 0) status = 1;
  }
  engine.Shutdown();
  return status;
}

}  // namespace app
