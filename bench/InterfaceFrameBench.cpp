// Frames of a busy menu: masked strips of atlas icons and bars, panels easing in and out, and hit
// tests through the masks each frame; drawn in a window when a display is there, and the model alone.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BenchWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimator.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace {

namespace ui = engine::ui;
using engine::Vector2;

// Builds a canvas of masked, sliding icon strips and times frames of it together with one raycast
// per strip, in two variants that share all code but the window. BuildMenu hands back the event
// system for the raycasts and fills a list of animators, which the timed loop uses to send the
// strips out at intervals. Each strip's own callback brings it back, so the motion needs no
// further driving.
constexpr int kStrips = 10;
constexpr int kIconsPerStrip = 12;

// Anchors and pivot all sit at zero, so the corner is a plain offset from the parent's own zero
// corner and the size delta is the whole size.
engine::GameObject& Element(engine::World& world, engine::GameObject& parent, Vector2 corner, Vector2 size) {
  engine::GameObject& object = world.CreateObject("Element", &parent.transform());
  auto& rect = object.AddComponent<ui::RectTransform>();
  rect.SetAnchors(Vector2{0.0f}, Vector2{0.0f});
  rect.SetPivot(Vector2{0.0f});
  rect.SetAnchoredPosition(corner);
  rect.SetSizeDelta(size);
  return object;
}

// Strips of icons from one atlas, each strip masked and easing in again as soon as it is out.
ui::EventSystem& BuildMenu(engine::World& world, std::vector<ui::PanelAnimator*>& animators) {
  auto atlas = std::make_shared<engine::Texture2D>(64, 64, "Icons");
  atlas->Fill({0.8f, 0.6f, 0.2f, 1.0f});
  const auto icon = std::make_shared<ui::Sprite>(ui::Sprite::PixelRegion("Icon", atlas, {{32, 0}, {32, 32}}));

  engine::GameObject& canvasObject = world.CreateObject("Canvas");
  // Without scaling, the positions below stay in the same units as the fixed raycast points,
  // whatever the screen size.
  canvasObject.AddComponent<ui::Canvas>().scaleWithScreenSize = false;
  for (int s = 0; s < kStrips; ++s) {
    engine::GameObject& strip = Element(world, canvasObject, {40.0f, 40.0f + 60.0f * s}, {600, 50});
    strip.AddComponent<ui::RectMask>();
    auto& animator = strip.AddComponent<ui::PanelAnimator>();
    animator.slideFrom = {-200, 0};
    // The strip must stay active after sliding out, because it is played in again from its own
    // finish callback.
    animator.deactivateWhenOut = false;
    // Capturing the reference binds to the component, not to the local name, so the callback stays
    // valid after this function returns for as long as the component lives.
    animator.onOutFinished = [&animator] { animator.PlayIn(); };
    animators.push_back(&animator);
    for (int i = 0; i < kIconsPerStrip; ++i) {
      auto& image = Element(world, strip, {60.0f * i, 0.0f}, {50, 50}).AddComponent<ui::Image>();
      image.sprite = icon;
      // Icons 0, 3, 6 and 9 of a strip are radial fills, which makes 40 of the 120 icons.
      if (i % 3 == 0) {
        image.type = ui::ImageType::Filled;
        image.fillMethod = ui::FillMethod::Radial360;
        image.SetFillAmount(0.6f);
      }
    }
  }
  return world.CreateObject("EventSystem").AddComponent<ui::EventSystem>();
}

void RunInterfaceFrames(benchmark::State& state, bool windowed) {
  engine::Log::Configure(spdlog::level::warn, true);
  engine::Engine engine(engine::EngineOptions{});
  // The return is taken only when a window was wanted and could not be opened; the else branch
  // runs for the headless variant and also after a window has opened.
  if (windowed && !bench::OpenBenchWindow(engine, state))
    return;
  else {
    engine::Screen::SetSize(1280, 720);
  }
  std::vector<ui::PanelAnimator*> animators;
  ui::EventSystem& events = BuildMenu(engine.world(), animators);
  for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60.0f);  // warm-up: uploads, the first in and out

  int hits = 0;
  uint64_t frame = 0;
  const uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) {
    // The count rises before the test, so the strips first leave on the 60th timed frame, then
    // once per simulated second.
    if (++frame % 60 == 0) {
      for (ui::PanelAnimator* animator : animators) animator->PlayOut();  // out and straight back in
    }
    engine.Frame(1.0f / 60.0f);
    // At rest the first strip spans x 40 to 640 and y 40 to 90, while its last icon starts at 40 +
    // 11 * 60 = 700. The point (700, 65) therefore falls on an icon's edge beyond the mask, and
    // the mask has to be considered for the answer.
    for (int s = 0; s < kStrips; ++s) hits += events.Raycast({700.0f, 65.0f + 60.0f * s}) != nullptr ? 1 : 0;
  }
  const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
  benchmark::DoNotOptimize(hits);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  // Ten strips of twelve icons plus the strip itself give 130; the canvas and the event system are
  // not counted.
  state.counters["elements"] = kStrips * (kIconsPerStrip + 1);
}

void InterfaceMenuDrawn(benchmark::State& state) { RunInterfaceFrames(state, true); }
void InterfaceMenuHeadless(benchmark::State& state) { RunInterfaceFrames(state, false); }
BENCHMARK(InterfaceMenuDrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(InterfaceMenuHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace
