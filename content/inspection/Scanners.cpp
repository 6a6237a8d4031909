/*
 * Assembles the scanners in the gameplay scene and gives each part the references it works with.
 * BuildScanners makes the tool models, the interface and the ring pass first, because the wiring
 * functions copy pointers out of those results. The three scanner controllers and the clothing
 * mask then go on the player object, and the tool selection on an object of its own. The
 * controllers start inactive, and the two vital-sign scanners share one dot reticle while each has
 * its own progress panel.
 */
#include "content/inspection/Scanners.h"

#include "content/world/GameLayers.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/inspection/DistributionManager.h"
#include "game/inspection/ScanRingPass.h"
#include "game/inspection/ScanToolManager.h"
#include "game/inspection/ScannerMaskController.h"
#include "game/inspection/ScannerRaycastWorldMask.h"
#include "game/inspection/ScannerShaders.h"
#include "game/inspection/ScannerSineWaveController.h"
#include "game/inspection/ScannerTemperatureController.h"
#include "game/run/GameManager.h"

namespace content {

namespace {

// Each call adds a separate source, so one scanner's loop can stop without cutting another's
// sound. The clip may be null, as it is for the heartbeat source.
engine::AudioSource& AddSource(engine::GameObject& host, const engine::AudioClipPtr& clip, bool loop) {
  auto& source = host.AddComponent<engine::AudioSource>();
  source.playOnAwake = false;
  source.loop = loop;
  source.clip = clip;
  return source;
}

// A template, because the two vital-sign controllers are separate types with these fields under
// the same names. Both get the same reticle image, lock icon and label; only the panel differs
// between the calls.
template <class Scanner>
void WireReading(Scanner& scanner, const ScannersWiring& wiring, const ScannerInterface& ui,
                 const ReadingPanel& panel) {
  scanner.rayOrigin = wiring.camera;
  scanner.npcLayer = engine::Layers::MaskOf(GameLayers::kNPC);
  scanner.reticleImage = ui.dotImage;
  scanner.reticleLockIcon = ui.lockIcon;
  scanner.reticleStateLabel = ui.lockLabel;
  scanner.scanUIRoot = panel.root;
  scanner.scanFillImage = panel.fill;
  scanner.scanStatusText = panel.status;
  scanner.gameManager = wiring.gameManager;
  scanner.distributionManager = wiring.record;
  scanner.audioManager = wiring.audioManager;
  scanner.npcQueueManager = wiring.line;
  scanner.scannerActive = false;  // put away until a tool is selected
}

void WireVisual(game::ScannerMaskController& visual, const ScannersWiring& wiring, const Scanners& out) {
  const ScannerInterface& ui = out.ui;
  visual.scanCircle = ui.scanCircle;
  visual.scanReticleImage = ui.circleImage;
  visual.symptomAlertUI = ui.alertPanel;
  visual.symptomAlertText = ui.alertText;
  visual.turnAroundTooltipUI = ui.turnHint;
  visual.symptomFillerUI = ui.filler;
  visual.symptomFillImage = ui.fillImage;
  visual.detectionIcon = ui.detectionIcon;
  visual.detectionLabel = ui.detectionLabel;
  visual.rayOrigin = wiring.camera;
  visual.scannerOrigin = wiring.camera;
  // BuildScanners has already checked the camera, so this fallback leaves the target set even in a
  // scene with no checkpoint.
  visual.target = wiring.checkpoint ? wiring.checkpoint : wiring.camera;
  visual.npcLayerMask = engine::Layers::MaskOf(GameLayers::kNPC);
  visual.symptomLayerMask = engine::Layers::MaskOf(GameLayers::kSymptom);
  visual.virtualCamera = wiring.view;
  visual.zoomInIcon = ui.zoomInIcon;
  visual.zoomOutIcon = ui.zoomOutIcon;
  visual.gameManager = wiring.gameManager;
  visual.distributionManager = wiring.record;
  visual.audioManager = wiring.audioManager;
  visual.scannerEmissionMaterial = out.hands.visualGlow;
  visual.scannerActive = false;
}

void WireSelection(game::ScanToolManager& tools, const ScannersWiring& wiring, const Scanners& out) {
  tools.Scanners.assign(out.hands.models.begin(), out.hands.models.end());
  tools.Hands = out.hands.hands;
  tools.Player = wiring.player;
  tools.ScannerButtons = wiring.toolButtons;
  tools.ButtonSelected = wiring.toolSelectedMarkers;
  tools.ZoomButton = &out.ui.zoomButton->gameObject();
  // The interface is asked for a turn button only when the wiring brings no turn control, so this
  // fallback is dereferenced just in the case where the button was requested.
  tools.RotateButton = wiring.turnControl ? wiring.turnControl : &out.ui.turnButton->gameObject();
  tools.ReticleDot = out.ui.reticleDot;
  tools.ReticleCircle = out.ui.reticleCircle;
  tools.npcQueueManager = wiring.line;
  tools.gameManager = wiring.gameManager;
}

}  // namespace

Scanners BuildScanners(engine::World& world, const ScannersWiring& wiring) {
  Scanners out;
  // Checked before anything is created, so a failed call adds nothing to the world and returns
  // null controller pointers. All three are dereferenced further down.
  if (!wiring.player || !wiring.camera || !wiring.canvas) {
    engine::Log::Error("The scanners need the player, the main camera and the screen canvas; none are built");
    return out;
  }
  NameGameLayers();
  out.hands = BuildScannerHands(world, *wiring.camera);
  out.ui = BuildScannerInterface(*wiring.canvas, wiring.turnControl == nullptr);
  out.ring = &game::ScannerShaders::AddRing(wiring.camera->gameObject());

  engine::GameObject& player = *wiring.player;
  out.visual = &player.AddComponent<game::ScannerMaskController>();
  out.visual->scannerLoopAudio = &AddSource(player, wiring.humClip, true);
  WireVisual(*out.visual, wiring, out);

  out.clothingMask = &player.AddComponent<game::ScannerRaycastWorldMask>();
  out.clothingMask->rayOrigin = wiring.camera;
  out.clothingMask->clothesLayer = engine::Layers::MaskOf(GameLayers::kNPC);

  out.heartRate = &player.AddComponent<game::ScannerSineWaveController>();
  WireReading(*out.heartRate, wiring, out.ui, out.ui.heartRatePanel);
  out.heartRate->screenMaterial = out.hands.heartScreen;
  // The source gets no clip: the beat goes to the controller as heartbeatClip instead.
  out.heartRate->heartbeatSource = &AddSource(player, nullptr, false);
  out.heartRate->heartbeatClip = wiring.heartbeatClip;

  out.temperature = &player.AddComponent<game::ScannerTemperatureController>();
  WireReading(*out.temperature, wiring, out.ui, out.ui.temperaturePanel);
  out.temperature->scannerLoopAudio = &AddSource(player, wiring.humClip, true);
  out.temperature->scannerEmission = out.hands.thermometerGlow;

  // The assignment replaces the record's list, and the visual scanner is not part of it.
  if (wiring.record) wiring.record->vitalSignScanners = {out.heartRate, out.temperature};

  out.tools = &world.CreateObject("ScanToolManager").AddComponent<game::ScanToolManager>();
  WireSelection(*out.tools, wiring, out);

  game::ScannerMaskController* visual = out.visual;
  // Captures the component pointer by value: `out` is a local, so a reference to it could dangle
  // once this function returns.
  out.ui.zoomButton->onClick.AddListener([visual] { visual->ToggleZoom(); });
  // The button is null when the scene brought its own turn control, whose click is not bound here.
  // A null run controller is accepted while building and reported at each press.
  if (out.ui.turnButton) {
    game::GameManager* run = wiring.gameManager;
    out.ui.turnButton->onClick.AddListener([run] {
      if (run) {
        run->RotateNPC();
      } else {
        engine::Log::Error("The turn control has no GameManager to turn the survivor with");
      }
    });
  }
  return out;
}

}  // namespace content
