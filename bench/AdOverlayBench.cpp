// Frames of the game with the ad component and the local provider: advertisements loaded and waiting,
// and a full-screen advertisement up with its countdown (its text changes once a second).

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "content/services/HouseAds.h"
#include "engine/ads/AdService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/services/AdManager.h"

namespace {

void AdsInAFrame(benchmark::State& state) {
  const bool showing = state.range(0) != 0;
  engine::Log::Configure(spdlog::level::warn, true);
  engine::Engine engine(engine::EngineOptions{});
  auto& service = engine.GetOrAddSystem<engine::ads::AdService>();
  engine::ads::AdProviderConfig config;
  config.interstitialSeconds = 1.0e6f;  // never over while measured
  service.Configure(config);
  service.SetCreatives(content::HouseAds());
  auto& ads = engine.world().CreateObject("AdManager").AddComponent<game::AdManager>();
  ads.useBanner = true;
  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60.0f);
  ads.ShowBanner();
  if (showing) ads.ShowInterstitial();
  for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60.0f);

  const uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
  const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["showing"] = service.fullScreenShowing() ? 1.0 : 0.0;
}
BENCHMARK(AdsInAFrame)->Arg(0)->Arg(1)->ArgNames({"interstitial"})->Unit(benchmark::kNanosecond);

}  // namespace
