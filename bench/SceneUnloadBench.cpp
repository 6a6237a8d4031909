// Unloading a scene of N objects: each a root with a child, three components between them, two of
// them updating and one running a sequence. Only the unload is timed; the cost per object should not
// grow with N.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

struct Mover : engine::Component {
  float speed = 1.0f;
  void Update() override { transform().Translate({speed * engine::Time::deltaTime(), 0.0f, 0.0f}); }
};

struct Blinker : engine::Component {
  int blinks = 0;
  void Start() override { StartSequence(Blink()); }
  void LateUpdate() override {}
  engine::Sequence Blink() {
    for (;;) {
      co_await engine::WaitForSeconds(0.5f);
      ++blinks;
    }
  }
};

struct Tag : engine::Component {
  int value = 0;
};

void BuildObjects(engine::World& world, int count) {
  for (int i = 0; i < count; ++i) {
    engine::GameObject& root = world.CreateObject("Crate");
    root.AddComponent<Mover>();
    root.AddComponent<Tag>();
    world.CreateObject("Lid", &root.transform()).AddComponent<Blinker>();
  }
}

void SceneUnload(benchmark::State& state) {
  engine::Log::Configure(spdlog::level::warn, true);
  engine::Engine engine(engine::EngineOptions{});
  const int count = static_cast<int>(state.range(0));
  engine.scenes().Register({"Crates", {}, [count](engine::World& world) { BuildObjects(world, count); }});
  engine.scenes().Register({"Empty", {}, {}});
  for (auto _ : state) {
    state.PauseTiming();
    engine.scenes().LoadSceneImmediately("Crates");
    engine.Frame(1.0f / 60.0f);  // every component started, every sequence waiting
    state.ResumeTiming();
    engine.scenes().LoadSceneImmediately("Empty");
  }
  state.counters["objects"] = static_cast<double>(2 * count);
  // Seconds per unloaded root object (with its child); flat across N when the unload is linear.
  state.counters["per_object"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(SceneUnload)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
