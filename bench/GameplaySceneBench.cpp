// The gameplay scene: its load with the navigation mesh, and a steady frame of a scanning wave (the
// wave's three survivors, one at the checkpoint and two in line, with the inspection interface shown).
// The load bench runs first-run scenes (the intro's content is built and its lines spoken once).

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/AllocationCounter.h"
#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/run/GameManager.h"
#include "game/survivors/NPCQueueManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kNewsRoundSeconds = 480.0f;

engine::EngineOptions HeadlessOptions() {
  engine::Log::Configure(spdlog::level::err, true);
  engine::EngineOptions options;
  options.headless = true;
  options.seed = 7;
  return options;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The scene's build (the navigation mesh is built as it loads) and its first frame.
double LoadMilliseconds(engine::Engine& engine) {
  const auto start = std::chrono::steady_clock::now();
  engine.scenes().LoadSceneImmediately(content::kGameplayScene);
  engine.Frame(kFrame);
  return MillisecondsSince(start);
}

void GameplaySceneLoad(benchmark::State& state) {
  engine::Engine engine(HeadlessOptions());
  content::RegisterScenes(engine.scenes());
  const double first = LoadMilliseconds(engine);
  for (auto _ : state) {
    state.SetIterationTime(LoadMilliseconds(engine) / 1000.0);
  }
  // The navigation mesh alone, built again from the loaded scene.
  const auto meshStart = std::chrono::steady_clock::now();
  engine.GetOrAddSystem<engine::NavigationSystem>().Build();
  state.counters["navmesh_build_ms"] = benchmark::Counter(MillisecondsSince(meshStart));
  state.counters["first_load_ms"] = benchmark::Counter(first);
}
BENCHMARK(GameplaySceneLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

bool StepUntil(engine::Engine& engine, float seconds, auto condition) {
  for (float t = 0.0f; t < seconds; t += kFrame) {
    if (condition()) return true;
    engine.Frame(kFrame);
  }
  return condition();
}

void ScanningWaveFrame(benchmark::State& state) {
  engine::Engine engine(HeadlessOptions());
  content::RegisterScenes(engine.scenes());
  // A player past the intro and the tutorial: the run starts its first wave at once.
  engine::Settings::SetString("ScanningIntro", "Done");
  engine::Settings::SetString("TutorialDone", "Done");
  engine.scenes().LoadSceneImmediately(content::kGameplayScene);
  engine.Frame(kFrame);
  auto* run = engine.world().FindObjectOfType<game::GameManager>();
  if (run == nullptr || run->NextNPCButton == nullptr || run->BackpackButton == nullptr) {
    state.SkipWithError("the scene has no run controller with its controls");
    return;
  }
  // The wave's first survivor is called in, as the call control does; the other two stand in line.
  if (!StepUntil(engine, 90.0f, [&] { return run->NextNPCButton->activeSelf(); })) {
    state.SkipWithError("the call was never offered");
    return;
  }
  run->NextNPCButton->GetComponent<engine::ui::Button>()->Press();
  if (!StepUntil(engine, 60.0f, [&] { return run->BackpackButton->activeSelf(); })) {
    state.SkipWithError("the survivor never reached the checkpoint");
    return;
  }
  run->EnableGameplayUI();  // the inspection controls and the task list, as after the backpack search
  // Past every first-time cost: the news ticker's labels grow to its longest headline once round.
  for (float t = 0.0f; t < kNewsRoundSeconds; t += kFrame) engine.Frame(kFrame);

  const uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) engine.Frame(kFrame);
  const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["in_line"] = benchmark::Counter(static_cast<double>(run->npcQueueManager->currentQueue.size()));
  state.counters["at_checkpoint"] = benchmark::Counter(run->npcQueueManager->IsNPCAtCheckpoint() ? 1.0 : 0.0);
  state.counters["tools_shown"] = benchmark::Counter(run->ScannerButton->activeSelf() ? 1.0 : 0.0);
}
BENCHMARK(ScanningWaveFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
