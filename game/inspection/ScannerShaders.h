#pragma once
// The inspection tools' own shader programs, registered with the engine the first time one is named:
// - the scan ring, a screen pass added over the scene around "_ScanCenter" at "_ScanRadius";
// - masked decals (the symptom decals), drawn only inside that scan window;
// - see-through clothing, cut away within "_ScanRadiusWorld" of "_ScanWorldPos";
// - the heart-rate scanner's wave screen, a heartbeat trace shaped by its material values.
// The scanners publish the scan values with engine::Shader::SetGlobal...; docs/game-shaders.md lists
// every value and its unit.

#include <string_view>

#include "engine/render/Material.h"

namespace engine {
class GameObject;
}

namespace game {
class ScanRingPass;
}

namespace game::ScannerShaders {

// The drawing queue of masked meshes: after the blended surfaces they sit on.
inline constexpr int kMaskedQueue = 3002;

// The programs' names, registering them first.
std::string_view RingProgram();
std::string_view MaskedDecalProgram();
std::string_view SeeThroughClothProgram();
std::string_view HeartWaveProgram();

// Adds the scan ring to `host`: drawn over the frame while the pass is enabled and "_ScanRadius" > 0.
ScanRingPass& AddRing(engine::GameObject& host);

// A material for the wave screen's quad: the trace in `trace` over a dark screen, the flat line until
// its wave values are written.
engine::MaterialPtr HeartWaveScreenMaterial(const engine::Color& trace = {0.2f, 1.0f, 0.35f, 1.0f});

}  // namespace game::ScannerShaders
