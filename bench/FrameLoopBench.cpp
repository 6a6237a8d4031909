// A frame over 1,000 objects, each with an updating component and a running sequence.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

// Times whole engine frames while a thousand components each turn their own transform in Update
// and keep one coroutine cycling between waits. The benchmark lets the starts and first waits pass
// before it reads the allocation counter, so the figures describe the steady state alone.
struct Spinner : engine::Component {
  float angle = 0.0f;
  int ticks = 0;
  void Start() override { StartSequence(Tick()); }
  void Update() override {
    angle += 90.0f * engine::Time::deltaTime();
    transform().SetLocalEulerAngles({0.0f, angle, 0.0f});
  }
  engine::Sequence Tick() {
    // Never returns, so each sequence keeps its place in the scheduler for the whole run and the
    // timed frames go on suspending and resuming it.
    for (;;) {
      co_await engine::WaitForSeconds(0.05f);
      ++ticks;
      co_await engine::NextFrame();
    }
  }
};

void FrameLoopOverThousandObjects(benchmark::State& state) {
  engine::Log::Configure(spdlog::level::warn, true);
  engine::Engine engine(engine::EngineOptions{});
  for (int i = 0; i < 1000; ++i) engine.world().CreateObject("Spinner").AddComponent<Spinner>();
  for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60.0f);  // warm-up: starts, pools, first waits

  const uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
  const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  // Every started Tick should still be counted here, so a figure below 1,000 means the load was
  // lighter than intended.
  state.counters["sequences"] = static_cast<double>(engine.sequences().runningCount());
}
BENCHMARK(FrameLoopOverThousandObjects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
