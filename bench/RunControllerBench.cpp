// The run controller during an inspection: a survivor at the checkpoint with its backpack searched,
// the inspection controls and the task list up, two survivors waiting in line, the walk-in and tool
// waits done. A steady frame of the scanning run should allocate nothing.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "tests/game/run/RunFixture.h"

namespace {

void RunInspectionFrame(benchmark::State& state) {
  run_testing::RunYard run;
  run.NoAttacks();
  if (!run.StartWave() || !run.CallSurvivor()) {
    state.SkipWithError("no survivor reached the checkpoint");
    return;
  }
  run.GiveCase(game::InfectionState::Quarantine, 2);
  if (!run.SearchBackpack()) {
    state.SkipWithError("the inspection controls never came up");
    return;
  }
  run.gm->OnHeartButton();
  run.harness.StepSeconds(3.0f);  // the task list is up, every wait of the cycle is over

  const uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) run.harness.Step();
  const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

}  // namespace

BENCHMARK(RunInspectionFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);
