#pragma once
// How much the renderer spends on a frame: the three quality presets and what each decides (the sun's
// shadow map and its filter, the post effects, contact shading, render scale). The app picks one on
// first start from a short measured benchmark and keeps it in a stored setting (app/RenderQualityChoice.h).

#include <optional>
#include <span>
#include <string_view>

namespace engine {

enum class QualityPreset { Low = 0, Medium = 1, High = 2 };

struct RenderQuality {
  int shadowMapSize = 0;         // texels on a side of the sun's shadow map; 0: no shadows
  int shadowFilterTaps = 1;      // 1: one filtered look-up, 4 or 9: that many, spread over a texel or two
  float shadowDistance = 40.0f;  // metres in front of the camera that receive the sun's shadows
  bool postEffects = true;       // the colour grade, tone mapping and vignette (PostEffect)
  bool contactShadows = true;    // the soft dark patch under each character
  // The scene is drawn at this fraction of the screen's size (0.25 to 1) and stretched to it; the
  // interface is always drawn at the full size.
  float renderScale = 1.0f;
};

RenderQuality QualityOf(QualityPreset preset);

// "low", "medium", "high".
std::string_view NameOf(QualityPreset preset);
std::optional<QualityPreset> ParseQualityPreset(std::string_view name);

// The best preset whose measured frames per second (`fpsByPreset`, indexed by QualityPreset) reach
// `goal`; Low when none does. A preset not measured (a shorter span) counts as missing the goal.
QualityPreset ChooseQualityPreset(std::span<const double> fpsByPreset, double goal);

}  // namespace engine
