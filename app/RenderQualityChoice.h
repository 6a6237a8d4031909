#pragma once
// The render quality of a windowed run: --quality when given, else the preset stored in the settings,
// else (first start) the best preset that draws the render benchmark's stand-in scene at 60 frames per
// second or more here, measured for a moment per preset and then stored.

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/RenderQuality.h"

namespace engine {
class Engine;
class SettingsStore;
}  // namespace engine

namespace app {

// The stored setting that keeps the chosen preset: "low", "medium" or "high".
inline constexpr std::string_view kQualitySettingKey = "RenderQuality";

// The preset stored in the settings; empty when none is stored, or what is stored is no preset's name.
std::optional<engine::QualityPreset> StoredQualityPreset(const engine::SettingsStore& settings);
void StoreQualityPreset(engine::SettingsStore& settings, engine::QualityPreset preset);

// Frame times of a stretch of drawing.
struct FrameFigures {
  size_t frames = 0;
  double seconds = 0.0;
  double medianMs = 0.0;
  double p99Ms = 0.0;
  double fps() const { return seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0; }
};

// Draws frames of `engine` at their real frame times for `seconds` of wall time (or until `stop`).
FrameFigures MeasureFrames(engine::Engine& engine, double seconds, bool (*stop)(), int fpsCap = 0);

// Picks the preset (see above), applies it to the render system and logs it. Without `mayMeasure` (a
// screenshot run, whose game time must start at its first frame) an unmeasured machine draws at the
// medium preset and nothing is stored.
engine::QualityPreset ChooseRenderQuality(engine::Engine& engine, const std::optional<std::string>& asked,
                                          bool mayMeasure, bool (*stop)());

}  // namespace app
