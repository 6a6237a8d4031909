// The intro's content: what building it adds to the gameplay scene's load (its seven clips are
// spoken once per process, reported apart), and a briefing frame (both soldiers animating, the
// helicopter view flying its track), which should allocate nothing once warm.

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/AllocationCounter.h"
#include "content/intro/IntroContent.h"
#include "content/sound/VoiceCatalogue.h"
#include "content/world/CheckpointWorld.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/run/GameManager.h"

namespace {

// Times two things: building the intro into a fresh engine, and running frames of the finished
// intro with its animators and dolly cart switched on. Both go through Build, which creates a run
// manager for the content to be wired into. Speech is timed separately and before the build loop,
// so that its one-time cost does not land in the first build.
constexpr float kFrame = 1.0f / 60.0f;

double SpeakIntrosMilliseconds() {
  const auto start = std::chrono::steady_clock::now();
  content::sound::VoiceCatalogue::ScanningIntroOnDemand();
  content::sound::VoiceCatalogue::ShootingIntroOnDemand();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

content::IntroContent Build(engine::Engine& engine) {
  engine.world().BeginBuild();
  auto& run = engine.world().CreateObject("GameManager").AddComponent<game::GameManager>();
  // Disabled before the build ends: the manager is here to receive the intro's wiring, not to
  // conduct a run during the measured frames.
  run.SetEnabled(false);
  content::IntroContent intro = content::BuildIntroContent(engine.world(), nullptr, content::CheckpointWorld{}, run);
  intro.WireInto(run);
  engine.world().EndBuild();
  return intro;
}

void IntroContentBuild(benchmark::State& state) {
  engine::Log::Configure(spdlog::level::warn, true);
  // The library may call this function several times while it settles on an iteration count; a
  // static local is initialised on the first call only, so later calls still report that first,
  // real cost.
  static const double speechMilliseconds = SpeakIntrosMilliseconds();
  for (auto _ : state) {
    state.PauseTiming();
    {
      // The inner scope makes the engine's destructor run while the clock is paused, so only Build
      // is timed, without the engine's setup or teardown.
      engine::EngineOptions options;
      engine::Engine engine(options);
      state.ResumeTiming();
      benchmark::DoNotOptimize(Build(engine));
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["intro_speech_ms_once"] = benchmark::Counter(speechMilliseconds);
}
BENCHMARK(IntroContentBuild)->Unit(benchmark::kMillisecond);

void IntroBriefingFrame(benchmark::State& state) {
  engine::Log::Configure(spdlog::level::warn, true);
  engine::EngineOptions options;
  engine::Engine engine(options);
  const content::IntroContent intro = Build(engine);
  intro.Soldier01->SetBool("Talking", true);
  intro.Soldier02->SetBool("MoveRight", true);
  intro.HeliDollyCart->SetActive(true);
  // Two simulated seconds let the animators and the cart get under way before allocations are
  // counted.
  for (int i = 0; i < 120; ++i) engine.Frame(kFrame);

  const uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) engine.Frame(kFrame);
  const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(IntroBriefingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
