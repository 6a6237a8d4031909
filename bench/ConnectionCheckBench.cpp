// Frames while the connectivity check asks a slow local server: a name lookup through curl's resolver
// thread, a reply slower than the time-out, then the next probe. The longest frame shows whether the
// network ever holds up the main thread; the idle benchmark shows the background loop's waits cost
// no allocation.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "bench/AllocationCounter.h"
#include "content/services/ConnectionOverlay.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/http/HttpClient.h"
#include "game/services/CheckConnection.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrameTime = 1.0f / 60.0f;

struct CheckScene {
  CheckScene() {
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    engine::Log::Configure(spdlog::level::warn, true);
    engine.GetOrAddSystem<engine::http::HttpClient>().OverrideReachability(true);
  }
  testing_support::LocalHttpServer server;
  engine::Engine engine{engine::EngineOptions{}};
  game::CheckConnection& check = content::AddConnectivityCheck(engine.world());
};

void FrameDuringACheckAgainstASlowServer(benchmark::State& state) {
  CheckScene scene;
  scene.check.urlsToCheck = {"http://localhost:" + std::to_string(scene.server.port()) + "/slow",
                             scene.server.Url("/204")};
  scene.check.probeTimeoutSeconds = 1;
  scene.check.connectingDelay = 0.0f;
  double longest = 0.0;
  int checks = 0;
  for (auto _ : state) {
    if (!scene.check.IsChecking()) {
      scene.check.ForceConnectionCheck();
      ++checks;
    }
    const auto start = Clock::now();
    scene.engine.Frame(kFrameTime);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    longest = std::max(longest, seconds);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // let the network move between frames
  }
  state.counters["longest_frame_ms"] = longest * 1000.0;
  state.counters["checks"] = checks;
  state.counters["requests"] = static_cast<double>(scene.server.requests().size());
}
BENCHMARK(FrameDuringACheckAgainstASlowServer)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

void FrameWhileTheBackgroundLoopWaits(benchmark::State& state) {
  CheckScene scene;
  scene.check.urlsToCheck = {scene.server.Url("/204")};
  scene.check.checkInterval = 1.0e9f;  // the loop only waits
  scene.check.StartBackgroundCheckLoop();
  while (scene.check.IsChecking()) {
    scene.engine.Frame(kFrameTime);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (int i = 0; i < 60; ++i) scene.engine.Frame(kFrameTime);

  const uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) scene.engine.Frame(kFrameTime);
  const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["loop_running"] = scene.check.IsLoopRunning() ? 1 : 0;
}
BENCHMARK(FrameWhileTheBackgroundLoopWaits);

}  // namespace
