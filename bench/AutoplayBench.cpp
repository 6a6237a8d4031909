// Frames of the autoplay player at a screen of labelled buttons: it looks at every control each
// frame it has a free hand and taps the continue control again and again through the scripted input.

#include <benchmark/benchmark.h>

#include "app/autoplay/AutoplayPlayer.h"
#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

namespace ui = engine::ui;

// 23 option buttons and the continue button, which fill a grid of six columns and four rows.
constexpr int kButtons = 24;

// Places the button by its index, left to right in rows of six. Index 23 is column 5, row 3, so
// its position is (1040, 340); with a size of 180 by 80 it ends at (1220, 420), inside the 1280 by
// 720 screen.
ui::Button& LabelledButton(engine::World& world, engine::GameObject& canvas, const char* name, const char* label,
                           int index) {
  engine::GameObject& object = world.CreateObject(name, &canvas.transform());
  auto& rect = object.AddComponent<ui::RectTransform>();
  // With both anchors and the pivot at zero, the position below is a plain offset from the
  // canvas's zero corner.
  rect.SetAnchors(engine::Vector2{0.0f}, engine::Vector2{0.0f});
  rect.SetPivot(engine::Vector2{0.0f});
  rect.SetAnchoredPosition(
      {40.0f + 200.0f * static_cast<float>(index % 6), 40.0f + 100.0f * static_cast<float>(index / 6)});
  rect.SetSizeDelta({180, 80});
  object.AddComponent<ui::Image>();
  engine::GameObject& text = world.CreateObject("Text", &object.transform());
  text.AddComponent<ui::Text>().SetText(label);
  return object.AddComponent<ui::Button>();
}

void AutoplayScreenFrame(benchmark::State& state) {
  engine::Log::Configure(spdlog::level::warn, true);
  engine::Engine engine(engine::EngineOptions{});
  engine::Screen::SetSize(1280, 720);
  engine::GameObject& canvas = engine.world().CreateObject("Canvas");
  // Without scaling, the pixel layout of LabelledButton holds as it is written.
  canvas.AddComponent<ui::Canvas>().scaleWithScreenSize = false;
  for (int i = 0; i < kButtons - 1; ++i) LabelledButton(engine.world(), canvas, "Option", "Option", i);
  int clicks = 0;
  // The continue button takes the last index, after the options at 0 to 22. Its listener holds
  // clicks by reference, so clicks has to stay alive while frames run.
  LabelledButton(engine.world(), canvas, "ContinueButton", "Continue", kButtons - 1).onClick.AddListener([&] {
    ++clicks;
  });
  engine.world().CreateObject("EventSystem").AddComponent<ui::EventSystem>();
  auto& player = engine.AddSystem<app::autoplay::AutoplayPlayer>(
      app::autoplay::MakePolicy(app::AutoplayPolicyKind::Oracle), app::autoplay::ScriptedFingers());
  for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60.0f);  // warm-up: queues and lists at their size

  const uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
  const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
  benchmark::DoNotOptimize(clicks);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  // A running total from the player with nothing subtracted, so taps made during the warm-up count
  // too, unlike the allocations above.
  state.counters["taps"] = static_cast<double>(player.tapCount());
}
BENCHMARK(AutoplayScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
