// Presentation pieces in a steady frame: a black screen fading in and out for ever (each fade
// replaced by the next as it ends) and a scrolling texture. Neither should allocate once warm.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/frontend/TextureScroll.h"
#include "game/frontend/UIFader.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Starts the opposite fade whenever the last one has ended.
struct FadeDriver : engine::Component {
  game::UIFader* fader = nullptr;
  bool toBlack = true;
  int fadesStarted = 0;
  void Update() override {
    if (fader->IsFading()) return;
    fader->StartFade(toBlack ? 1.0f : 0.0f);
    toBlack = !toBlack;
    ++fadesStarted;
  }
};

void PresentationFrame(benchmark::State& state) {
  engine::Log::Configure(spdlog::level::warn, true);
  engine::EngineOptions options;
  engine::Engine engine(options);
  engine::GameObject& black = engine.world().CreateObject("BlackFade");
  black.AddComponent<engine::ui::CanvasGroup>();
  auto& fader = black.AddComponent<game::UIFader>();
  fader.fadeDuration = 0.5f;
  auto& driver = black.AddComponent<FadeDriver>();
  driver.fader = &fader;
  engine::GameObject& screen = engine.world().CreateObject("Screen");
  screen.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Material>("Screen"));
  screen.AddComponent<game::TextureScroll>();
  for (int i = 0; i < 120; ++i) engine.Frame(kFrame);

  const int fadesBefore = driver.fadesStarted;
  const uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) engine.Frame(kFrame);
  const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
  state.counters["fades_started"] = benchmark::Counter(static_cast<double>(driver.fadesStarted - fadesBefore));
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(PresentationFrame)->Unit(benchmark::kNanosecond);

}  // namespace
