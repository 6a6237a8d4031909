// The zone escort: a steady frame while a survivor walks its liquidation path and the escort walks out
// and home beside it (waypoint arrivals, the escort's arrival waits, the crowd and the animators).

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/game/economy/EscortFixture.h"

namespace {

engine::EngineOptions QuietOptions() {
  engine::Log::Configure(spdlog::level::warn, true);
  engine::EngineOptions options;
  options.seed = 11;
  return options;
}

void EscortWalkFrame(benchmark::State& state) {
  engine::Engine engine(QuietOptions());
  testing_support::EscortYard yard(engine);
  engine::GameObject* npc = yard.BringToCheckpoint();
  if (!npc) {
    state.SkipWithError("no survivor reached the checkpoint");
    return;
  }
  yard.system->SendNPCToZone(game::DestinationZone::Liquidation);
  for (int i = 0; i < 10; ++i) engine.Frame(testing_support::kEscortFrameTime);  // paths planned

  const uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) engine.Frame(testing_support::kEscortFrameTime);
  const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["escort_still_out"] = benchmark::Counter(yard.system->escortBusy ? 1.0 : 0.0);
}

}  // namespace

// 150 frames (2.5 s): the survivor and the escort are both still walking at the end.
BENCHMARK(EscortWalkFrame)->Iterations(150)->Unit(benchmark::kMicrosecond);
