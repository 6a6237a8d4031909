#pragma once
// The layers and tag survivors carry: bodies on the survivor layer, symptom decals on the symptom
// layer (what the visual scanner looks for), colliders tagged "NPC" (doors, gate and escort triggers).

namespace content {

inline constexpr int kSurvivorLayer = 9;
inline constexpr const char* kSurvivorLayerName = "Survivor";
inline constexpr int kSymptomLayer = 10;
inline constexpr const char* kSymptomLayerName = "Symptom";
inline constexpr const char* kSurvivorTag = "NPC";

// Names the two layers (idempotent); the survivor templates call it before they build.
void RegisterSurvivorLayers();

}  // namespace content
