#include "app/Game.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <utility>
#include <vector>

#include "app/CrashReport.h"
#include "app/PoolAccounts.h"
#include "app/RenderQualityChoice.h"
#include "app/ReplaySetup.h"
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

// The terminal shows what --log-level asks (warnings and errors unless told); the file keeps info and
// up, or more when the terminal asks for more.
void StartLogging(const Options& options) {
  const spdlog::level::level_enum terminal = spdlog::level::from_str(options.logLevel);
  engine::Log::Configure(terminal, true);
  engine::Log::OpenFile(options.dataDirectory, std::min(terminal, spdlog::level::info));
  InstallCrashReport(options.dataDirectory, EDGEWATCH_VERSION);
}

// For the crash report's test: a crash with a scene loaded and lines in the log.
void CrashOnPurpose(int signal) {
  engine::Log::Info("Crashing on purpose (signal {}) to test the crash report", signal);
  std::raise(signal);
}

bool TimeIsUp(const Options& options, engine::Engine& engine) {
  if (options.frames && engine.time().frameCount() >= *options.frames) return true;
  if (EnoughWavesSettled(options)) return true;
  // A tolerance keeps a whole number of frames from running one too many to rounding.
  if (options.seconds && engine.time().time() + 1e-7 >= *options.seconds) return true;
  return false;
}

}  // namespace

int RunGame(const Options& given) {
  StartLogging(given);
  const auto wallStart = std::chrono::steady_clock::now();

  Options asked = given;
  std::optional<Recording> recording;
  if (!given.replay.empty()) {
    recording = ReadRecording(given.replay);
    if (!recording) return 2;
    ApplyRecordedOptions(recording->options, asked);
  }
  engine::EngineOptions engineOptions;
  engineOptions.headless = asked.headless;
  // A replay keeps its stored settings in memory: it starts from the recording's, never the player's.
  engineOptions.dataDirectory = recording ? std::filesystem::path() : asked.dataDirectory;
  engineOptions.seed = asked.seed;
  engine::Engine engine(engineOptions);
  engine::Log::Info("Edgewatch {}, random seed {}", EDGEWATCH_VERSION, engine.seed());
  SetCrashReportSeed(engine.seed());
  // With no display the window logs why and the game goes on headless.
  const bool windowed = !asked.headless && OpenWindow(asked, engine);
  Options options = asked;
  options.seconds = GameSecondsLimit(asked, !windowed);
  if (!windowed && !asked.seconds && options.seconds) {
    engine::Log::Info("Headless: the run stops after {:g} s of game time (--seconds, --frames or --forever to change)",
                      *options.seconds);
  }
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  if (options.benchRender && !windowed) {
    engine::Log::Error("The render benchmark needs a window");
    return 1;
  }

  if (options.mode) {
    game::GameModeManager::SelectedMode =
        *options.mode == "shooting" ? game::GameplayMode::Shooting : game::GameplayMode::Scanning;
  }

  content::SetProbeUrlsOverride(options.probes);
  auto ads = engine::ads::AdProviderConfig::For(*engine::ads::ParseAdServiceMode(options.ads));
  // With no one there to close a full-screen advertisement it closes itself; the autoplay player closes its own.
  ads.closeWhenWatched = recording ? recording->options.adsCloseThemselves : options.headless && !options.autoplay;
  engine.GetOrAddSystem<engine::ads::AdService>().Configure(ads);
  if (options.benchRender) {
    ApplySettingOverrides(options.settings, engine.settings());  // --set TimeOfDay=22 measures the night
    return RunRenderBenchmark(options, engine, StopRequested);
  }
  // A screenshot's, a recording's and a replay's game time start at their first frame: no measuring.
  const bool mayMeasure = options.screenshot.empty() && options.record.empty() && !recording;
  if (windowed) ChooseRenderQuality(engine, options.quality, mayMeasure, StopRequested);
  content::RegisterScenes(engine.scenes());
  // A mode is the menu's choice, so a run given one starts where the menu would send it.
  const std::string defaultScene =
      options.mode ? std::string(content::kGameplayScene) : engine.scenes().firstSceneName();
  const std::string scene = options.scene.empty() ? defaultScene : options.scene;
  if (!engine.scenes().HasScene(scene)) {
    engine::Log::Error("There is no scene named '{}'", scene);
    return 2;
  }
  ApplySettingOverrides(options.settings, engine.settings());
  InstallTuning(options, engine);
  if (recording || !options.record.empty()) IsolateFromNetwork(engine);
  ReplayRecorder* recorder = options.record.empty() ? nullptr : StartRecording(options, ads.closeWhenWatched, engine);
  ReplayPlayer* player = nullptr;
  if (recording) {
    player = &engine.AddSystem<ReplayPlayer>(engine, std::move(*recording), options.verify);
  } else {
    StartAutoplay(options, engine, windowed);
  }
  engine.scenes().LoadSceneImmediately(scene);
  if (options.crashSignal != 0) CrashOnPurpose(options.crashSignal);

  if (!windowed && !options.screenshot.empty()) {
    engine::Log::Error("A screenshot needs a window; none could be opened");
    return 1;
  }
  int status = 0;
  if (player) {
    status = RunReplay(*player, engine, StopRequested);
  } else if (windowed) {
    status = RunWindowedLoop(options, engine, StopRequested);
  } else {
    const auto frameTime = static_cast<float>(options.frameTime);
    while (!gStopRequested && !engine.application().quitRequested() && !TimeIsUp(options, engine)) {
      engine.Frame(frameTime);
    }
  }

  if (recorder) recorder->Finish();
  engine::Log::Info("Stopped after {} frames, {:.2f} s of game time", engine.time().frameCount(), engine.time().time());
  std::vector<game::PoolAccount> pools = TakePoolAccounts(engine.world());
  if (!options.report.empty()) {
    const RunFigures figures{engine.seed(), engine.time().time(),
                             std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(),
                             std::move(pools)};
    if (!WriteRunReport(options.report, game::RunReport::Current(), figures) && status == 0) status = 1;
  }
  engine.Shutdown();
  return status;
}

}  // namespace app
