// The gameplay scene: its load with the navigation mesh, and a steady frame of a scanning wave (the
// wave's three survivors, one at the checkpoint and two in line, with the inspection interface shown).

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/AllocationCounter.h"
#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"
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
  engine.scenes().LoadSceneImmediately(content::kGameplayScene);
  engine.Frame(kFrame);
  auto* run = engine.world().FindObjectOfType<game::GameManager>();
  game::NPCQueueManager* queue = run ? run->npcQueueManager : nullptr;
  if (queue == nullptr) {
    state.SkipWithError("the scene has no line");
    return;
  }
  // The survivor of the wave walks in; the other two stand in line.
  queue->StartQueueWave();
  if (!StepUntil(engine, 60.0f, [&] { return queue->IsNPCReadyForCall(); })) {
    state.SkipWithError("the line never got ready");
    return;
  }
  queue->CallNextNPC();
  if (!StepUntil(engine, 60.0f, [&] { return queue->IsNPCAtCheckpoint(); })) {
    state.SkipWithError("the survivor never reached the checkpoint");
    return;
  }
  for (engine::GameObject* shown : {run->TopBar, run->TaskList, run->ScannerButton, run->HeartScannerButton,
                                    run->TempScannerButton, run->SymptomsButton, run->DistributionButton}) {
    if (shown) shown->SetActive(true);
  }
  for (engine::GameObject* task : run->CurrentTasks) task->SetActive(true);
  // Past every first-time cost: the news ticker's labels grow to its longest headline once round.
  for (float t = 0.0f; t < kNewsRoundSeconds; t += kFrame) engine.Frame(kFrame);

  const uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) engine.Frame(kFrame);
  const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["in_line"] = benchmark::Counter(static_cast<double>(queue->currentQueue.size()));
}
BENCHMARK(ScanningWaveFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
