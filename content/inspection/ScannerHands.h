#pragma once
// The first-person hands holding the three hand-held scanners, under the main camera on the "Hands"
// layer: the visual scanner (a boxy body with a lens and a glowing emitter strip), the heart-rate
// scanner (a grip with a small screen on top that draws the heartbeat wave) and the thermometer (a
// slim gun with a glowing tip). Everything starts hidden; the tool selection shows the hands and one
// model at a time.

#include <array>

#include "engine/render/Material.h"

namespace engine {
class GameObject;
class Renderer;
class Transform;
class World;
}  // namespace engine

namespace content {

struct ScannerHands {
  engine::GameObject* hands = nullptr;
  std::array<engine::GameObject*, 3> models{};  // 0 visual, 1 heart rate, 2 temperature
  engine::MaterialPtr visualGlow;               // the visual scanner's emitter (its scannerEmissionMaterial)
  engine::MaterialPtr heartScreen;              // the wave screen's material (the heart-rate scanner's)
  engine::Renderer* thermometerGlow = nullptr;  // the thermometer's tip (the temperature scanner's)
};

ScannerHands BuildScannerHands(engine::World& world, engine::Transform& camera);

}  // namespace content
