// Frames of the render benchmark scene: drawn in a window when a display is there (at each quality
// preset: shadows, sky, contact shading, post effects and render scale), and the headless model alone
// (the particles, skinning inputs and registries the frame walks).

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/BenchWindow.h"
#include "bench/scene/RenderBenchScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSystem.h"

namespace {

void RunRenderFrames(benchmark::State& state, bool windowed) {
  engine::Log::Configure(spdlog::level::warn, true);
  engine::Engine engine(engine::EngineOptions{});
  if (windowed && !bench::OpenBenchWindow(engine, state)) return;
  if (windowed) {
    engine.GetOrAddSystem<engine::RenderSystem>().quality =
        engine::QualityOf(static_cast<engine::QualityPreset>(state.range(0)));
  }
  const bench::RenderBenchCounts counts = bench::BuildRenderBenchScene(engine.world());
  for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60.0f);  // warm-up: uploads, pools, first particles

  const uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
  const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["meshes"] = counts.meshes + counts.skinnedMeshes;
}

void RenderBenchSceneDrawn(benchmark::State& state) { RunRenderFrames(state, true); }
void RenderBenchSceneHeadless(benchmark::State& state) { RunRenderFrames(state, false); }
// Low, medium, high.
BENCHMARK(RenderBenchSceneDrawn)->ArgName("preset")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(RenderBenchSceneHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace
