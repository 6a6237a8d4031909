#pragma once
// The scanners in the gameplay scene: the hands with the three tool models under the main camera,
// their interface on the screen canvas, the three scanner controllers and the clothing mask on the
// player object, the scan ring's screen pass, the scanning hum and heartbeat sources, and the tool
// selection, all wired to each other and to the run controller, the survivor line and the record.

#include <vector>

#include "content/inspection/ScannerHands.h"
#include "content/inspection/ScannerInterface.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class GameObject;
class Transform;
class VirtualCamera;
class World;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

namespace game {
class AudioManager;
class DistributionManager;
class GameManager;
class NPCQueueManager;
class ScanRingPass;
class ScanToolManager;
class ScannerMaskController;
class ScannerRaycastWorldMask;
class ScannerSineWaveController;
class ScannerTemperatureController;
}  // namespace game

namespace content {

// What the scanners reach outside themselves. The player, camera and canvas are required; any other
// reference may be left empty (the components log it when they need it).
struct ScannersWiring {
  engine::GameObject* player = nullptr;      // carries the controllers
  engine::Transform* camera = nullptr;       // the main camera: the aim, and where the hands hang
  engine::Transform* canvas = nullptr;       // the gameplay screen canvas
  engine::VirtualCamera* view = nullptr;     // the first-person view whose lens the zoom narrows
  engine::Transform* checkpoint = nullptr;   // the survivor's place at the checkpoint (the mask's target)
  game::GameManager* gameManager = nullptr;  // gets the reports; its RotateNPC turns the survivor
  game::DistributionManager* record = nullptr;
  game::NPCQueueManager* line = nullptr;
  game::AudioManager* audioManager = nullptr;  // plays "ScanComplete"
  engine::AudioClipPtr humClip;                // the scanning hum, "ScannerHum"
  engine::AudioClipPtr heartbeatClip;          // one beat, "Heartbeat"
  // The run controller's three tool controls (visual, heart rate, temperature) and the markers drawn
  // over them while selected; the scene builds them with the other inspection controls.
  std::vector<engine::ui::Button*> toolButtons;
  std::vector<engine::GameObject*> toolSelectedMarkers;
  // The scene's own turn control, shown with the visual scanner; when empty the scanners build one
  // (bound to GameManager::RotateNPC).
  engine::GameObject* turnControl = nullptr;
};

struct Scanners {
  game::ScanToolManager* tools = nullptr;
  game::ScannerMaskController* visual = nullptr;
  game::ScannerRaycastWorldMask* clothingMask = nullptr;
  game::ScannerSineWaveController* heartRate = nullptr;
  game::ScannerTemperatureController* temperature = nullptr;
  game::ScanRingPass* ring = nullptr;
  ScannerHands hands;
  ScannerInterface ui;
};

Scanners BuildScanners(engine::World& world, const ScannersWiring& wiring);

}  // namespace content
