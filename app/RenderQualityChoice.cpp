#include "app/RenderQualityChoice.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>
#include <vector>

#include "bench/scene/RenderBenchScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/settings/SettingsStore.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// The frame rate the game holds itself to in the gameplay scene. The stand-in scene draws about twice
// as fast as the gameplay scene at every preset (both measured under llvmpipe at 1280 x 720), so it
// must reach twice the goal.
constexpr double kGoalFps = 60.0;
constexpr double kStandInSpeedup = 2.0;
constexpr double kSecondsPerPreset = 0.6;

// Takes the nearest rank, so the result is a value that occurred: of 10 values, 0.5 gives index 5
// (4.5 + 0.5) and 0.99 gives index 9 (8.91 + 0.5, cut down). The values must already be in
// ascending order.
double Percentile(std::vector<double>& sorted, double fraction) {
  if (sorted.empty()) return 0.0;
  const auto index = static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(index, sorted.size() - 1)];
}

void Apply(engine::Engine& engine, engine::QualityPreset preset) {
  engine.GetOrAddSystem<engine::RenderSystem>().quality = engine::QualityOf(preset);
}

// Draws the stand-in scene at each preset from the best down and keeps the first that holds the goal.
engine::QualityPreset MeasureBestPreset(engine::Engine& engine, bool (*stop)()) {
  bench::BuildRenderBenchScene(engine.world());
  std::array<double, 3> fps{};
  engine::QualityPreset chosen = engine::QualityPreset::Low;
  // Low is the fallback and is never timed, so its slot stays 0. If High is chosen the loop ends
  // there and the log line shows 0 for medium.
  for (engine::QualityPreset preset : {engine::QualityPreset::High, engine::QualityPreset::Medium}) {
    Apply(engine, preset);
    for (int i = 0; i < 5; ++i) engine.Frame(1.0f / 60.0f);  // uploads and shader builds
    fps[static_cast<size_t>(preset)] = MeasureFrames(engine, kSecondsPerPreset, stop).fps();
    chosen = engine::ChooseQualityPreset(fps, kGoalFps * kStandInSpeedup);
    if (chosen == preset) break;
  }
  engine::Log::Info("Render quality measured: high {:.0f}, medium {:.0f} frames per second", fps[2], fps[1]);
  engine.world().DestroySceneObjects();
  return chosen;
}

}  // namespace

std::optional<engine::QualityPreset> StoredQualityPreset(const engine::SettingsStore& settings) {
  if (!settings.HasKey(kQualitySettingKey)) return std::nullopt;
  return engine::ParseQualityPreset(settings.GetString(kQualitySettingKey));
}

void StoreQualityPreset(engine::SettingsStore& settings, engine::QualityPreset preset) {
  settings.SetString(kQualitySettingKey, engine::NameOf(preset));
}

FrameFigures MeasureFrames(engine::Engine& engine, double seconds, bool (*stop)(), int fpsCap) {
  std::vector<double> frameTimes;
  // Room for 2000 frames a second, 1216 entries for 0.6 s, keeps the vector from reallocating
  // while frames are being timed.
  frameTimes.reserve(static_cast<size_t>(seconds * 2000.0) + 16);
  const Clock::time_point start = Clock::now();
  Clock::time_point last = start;
  while (!stop() && !engine.application().quitRequested() &&
         std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
    const Clock::time_point frameStart = Clock::now();
    // On the first pass almost no time lies between the two points; the floor of 0.1 ms keeps the
    // step above zero.
    engine.Frame(std::max(std::chrono::duration<float>(frameStart - last).count(), 1e-4f));
    last = frameStart;
    // Covers the frame's work but not the sleep below. With a cap, the median and p99 still show
    // the cost of a frame, while fps() follows the capped rate.
    frameTimes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
    if (fpsCap > 0) {
      // The deadline counts from the start of the frame, so a cap of 50 spaces starts 20 ms apart.
      // A frame that took longer goes on without sleeping.
      std::this_thread::sleep_until(
          frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fpsCap)));
    }
  }
  FrameFigures figures;
  figures.frames = frameTimes.size();
  figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::sort(frameTimes.begin(), frameTimes.end());
  figures.medianMs = Percentile(frameTimes, 0.5);
  figures.p99Ms = Percentile(frameTimes, 0.99);
  return figures;
}

engine::QualityPreset ChooseRenderQuality(engine::Engine& engine, const std::optional<std::string>& asked,
                                          bool mayMeasure, bool (*stop)()) {
  engine::SettingsStore& settings = engine.settings();
  std::optional<engine::QualityPreset> preset;
  const char* source = "stored";
  // A preset asked for is applied to this run but not stored. Text that does not parse leaves the
  // preset empty, and the steps below fill it.
  if (asked) {
    preset = engine::ParseQualityPreset(*asked);
    source = "asked for";
  } else {
    preset = StoredQualityPreset(settings);
    // StoredQualityPreset returns empty for a missing key and for unknown text alike; only the
    // second deserves a warning.
    if (!preset && settings.HasKey(kQualitySettingKey)) {
      engine::Log::Warning("The stored render quality '{}' is no preset; measuring again",
                           settings.GetString(kQualitySettingKey));
    }
  }
  if (!preset && !mayMeasure) {
    preset = engine::QualityPreset::Medium;
    source = "not yet measured";
  }
  if (!preset) {
    preset = MeasureBestPreset(engine, stop);
    source = "measured";
    StoreQualityPreset(settings, *preset);
    settings.Save();
  }
  Apply(engine, *preset);
  engine::Log::Info("Render quality {} ({})", engine::NameOf(*preset), source);
  return *preset;
}

}  // namespace app
