/*
 * Turns quality presets into renderer settings and names, and picks a preset from measured frame
 * rates. The functions keep no state, and parsing compares against NameOf, so each name is spelled
 * in one place.
 */
#include "engine/render/RenderQuality.h"

namespace engine {

RenderQuality QualityOf(QualityPreset preset) {
  switch (preset) {
    case QualityPreset::Low:
      return {.shadowMapSize = 0,
              .shadowFilterTaps = 1,
              .shadowDistance = 0.0f,
              .postEffects = false,
              .contactShadows = true,
              .renderScale = 0.5f};
    case QualityPreset::Medium:
      return {.shadowMapSize = 1024,
              .shadowFilterTaps = 1,
              .shadowDistance = 40.0f,
              .postEffects = true,
              .contactShadows = true,
              .renderScale = 0.75f};
    case QualityPreset::High:
      // High shares the return after the switch, which also catches values outside the enum.
      break;
  }
  return {.shadowMapSize = 1536,
          .shadowFilterTaps = 4,
          .shadowDistance = 45.0f,
          .postEffects = true,
          .contactShadows = true,
          .renderScale = 1.0f};
}

std::string_view NameOf(QualityPreset preset) {
  switch (preset) {
    case QualityPreset::Low:
      return "low";
    case QualityPreset::Medium:
      return "medium";
    case QualityPreset::High:
      break;
  }
  return "high";
}

// The match is exact, so "Low" with a capital gives nullopt.
std::optional<QualityPreset> ParseQualityPreset(std::string_view name) {
  for (QualityPreset preset : {QualityPreset::Low, QualityPreset::Medium, QualityPreset::High}) {
    if (name == NameOf(preset)) return preset;
  }
  return std::nullopt;
}

// Tries the best preset first. With a goal of 60 and rates {140, 75, 48}, High fails at 48 and
// Medium passes at 75.
QualityPreset ChooseQualityPreset(std::span<const double> fpsByPreset, double goal) {
  for (QualityPreset preset : {QualityPreset::High, QualityPreset::Medium}) {
    const auto index = static_cast<size_t>(preset);
    if (index < fpsByPreset.size() && fpsByPreset[index] >= goal) return preset;
  }
  return QualityPreset::Low;
}

}  // namespace engine
