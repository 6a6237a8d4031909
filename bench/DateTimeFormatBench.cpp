// The surveillance-screen clock read every frame: the local date and time and its text in the
// player's language. Re-formatting happens only when the minute changes, so frames allocate nothing.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Application.h"
#include "engine/core/DateTimeFormat.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

struct ClockDisplay : engine::Component {
  engine::DateTimeFormat format{"MM-dd-yyyy ddd HH:mm"};
  size_t changes = 0;
  void Update() override {
    bool changed = false;
    benchmark::DoNotOptimize(format.Format(engine::Application::Now(), &changed).data());
    if (changed) ++changes;
  }
};

void DateTimeTextInAFrame(benchmark::State& state) {
  engine::Log::Configure(spdlog::level::warn, true);
  engine::Engine engine(engine::EngineOptions{});
  const ClockDisplay& display = engine.world().CreateObject("Overlay").AddComponent<ClockDisplay>();
  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60.0f);

  const uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
  const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["text_changes"] = static_cast<double>(display.changes);
}
BENCHMARK(DateTimeTextInAFrame)->Unit(benchmark::kNanosecond);

}  // namespace
