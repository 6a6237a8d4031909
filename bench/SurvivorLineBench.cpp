// The survivor line: a steady frame of three survivors idling in line while a fourth walks to and
// from the checkpoint (idle blends, arrival tests, the crowd and the animators), and the fill of a
// new wave's line (three survivors returned, taken again, re-dressed and re-randomised).

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/game/survivors/SurvivorLineFixture.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Walks its survivor to the checkpoint and back out again whenever it stands still.
struct CheckpointWalker : engine::Component {
  game::NPCController* controller = nullptr;
  engine::Vector3 checkpoint{0.0f};
  engine::Vector3 away{0.0f};
  bool toCheckpoint = true;
  int arrivals = 0;

  void Update() override {
    if (!controller->hasReachedDestination) return;
    if (toCheckpoint) {
      controller->MoveToCheckPoint(checkpoint, [this](engine::GameObject&) { ++arrivals; });
    } else {
      controller->MoveToPosition(away, nullptr);
    }
    toCheckpoint = !toCheckpoint;
  }
};

struct LineScene {
  LineScene() : engine(Options()), line(engine, LineOptions()) {
    engine.Frame(kFrame);  // the pool makes its survivors
  }
  static engine::EngineOptions Options() {
    engine::Log::Configure(spdlog::level::warn, true);
    engine::EngineOptions options;
    options.seed = 11;
    return options;
  }
  static testing_support::SurvivorLineOptions LineOptions() {
    testing_support::SurvivorLineOptions options;
    options.withSymptoms = true;
    options.withClothing = true;
    return options;
  }
  engine::Engine engine;
  testing_support::SurvivorLine line;
};

void SurvivorLineFrame(benchmark::State& state) {
  LineScene scene;
  scene.line.queue->StartQueueWave();
  engine::GameObject* walker = scene.line.pool->GetNPC(game::NPCType::Male);
  if (!walker || scene.line.queue->currentQueue.size() != 3) {
    state.SkipWithError("the pool gave too few survivors");
    return;
  }
  walker->transform().SetPosition({-8.0f, 0.0f, -6.0f});
  auto& walk = walker->AddComponent<CheckpointWalker>();
  walk.controller = &testing_support::SurvivorLine::Controller(*walker);
  walk.checkpoint = scene.line.checkPoint->position();
  walk.away = {-8.0f, 0.0f, -6.0f};
  for (int i = 0; i < 600; ++i) scene.engine.Frame(kFrame);  // the line walks in; first checkpoint trips

  const int arrivalsBefore = walk.arrivals;
  const uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) scene.engine.Frame(kFrame);
  const uint64_t allocations = bench::AllocationCount() - allocationsBefore;

  size_t idling = 0;
  for (engine::GameObject* npc : scene.line.queue->currentQueue) {
    idling += testing_support::SurvivorLine::Controller(*npc).isInIdleLoop ? 1 : 0;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
  state.counters["checkpoint_arrivals"] = benchmark::Counter(static_cast<double>(walk.arrivals - arrivalsBefore));
  state.counters["idling_in_line"] = benchmark::Counter(static_cast<double>(idling));
}
BENCHMARK(SurvivorLineFrame)->Unit(benchmark::kNanosecond);

void FillTheLine(benchmark::State& state) {
  LineScene scene;
  scene.line.queue->StartQueueWave();
  for (auto _ : state) {
    scene.line.queue->StartQueueWave();
    state.PauseTiming();
    scene.engine.Frame(kFrame);  // parts of the old outfits go at the end of a frame
    state.ResumeTiming();
  }
  if (scene.line.queue->currentQueue.size() != 3) state.SkipWithError("the line was not filled");
}
BENCHMARK(FillTheLine)->Unit(benchmark::kMicrosecond);

}  // namespace
