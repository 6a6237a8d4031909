#pragma once
// The visual symptom scanner, on the player object. The player aims by looking; a ring on the screen
// marks the scan window, published as global shader values so the decals and the ring draw inside it.
// Resting the aim on an unrecorded decal of the inspected survivor whose side faces the player fills a
// bar over symptomFillTime seconds ("Hold", "Scanning", "Recorded"); full, the symptom goes into the
// record and the run controller counts it. A decal on a side turned away asks for "Turn Survivor".
// Zoom narrows the view's field of view and widens the ring.

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"

namespace engine {
class AudioSource;
class GameObject;
class Transform;
class VirtualCamera;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class AudioManager;
class DistributionManager;
class GameManager;
class NPCController;
class SymptomDecal;

class ScannerMaskController : public engine::Component {
 public:
  static constexpr float kRingSize = 150.0f;        // ring widget units, zoomed out
  static constexpr float kZoomedRingSize = 310.0f;  // zoomed in

  engine::ui::RectTransform* scanCircle = nullptr;  // the ring widget, square
  engine::ui::Image* scanReticleImage = nullptr;
  engine::GameObject* symptomAlertUI = nullptr;
  engine::ui::Text* symptomAlertText = nullptr;
  engine::GameObject* turnAroundTooltipUI = nullptr;
  engine::GameObject* symptomFillerUI = nullptr;
  engine::ui::Image* symptomFillImage = nullptr;
  float symptomFillTime = 3.0f;  // seconds of aim to record one decal
  engine::Transform* rayOrigin = nullptr;
  float rayDistance = 10.0f;  // metres
  engine::LayerMaskBits npcLayerMask = 0;
  engine::LayerMaskBits symptomLayerMask = 0;
  engine::Color detectionColor{1.0f, 0.0f, 0.0f, 1.0f};
  engine::Color defaultColor{1.0f, 1.0f, 1.0f, 1.0f};
  float landscapeRadiusUV = 0.07f;  // ring radius as a fraction of the screen, wide screens
  float portraitRadiusUV = 0.035f;  // tall screens
  float radiusUVActual = 0.0f;      // published this frame
  float glowRingWidth = 0.015f;
  float glowRingIntensity = 1.0f;
  engine::Color glowRingColor{0.0f, 1.0f, 1.0f, 1.0f};
  bool scannerActive = true;
  engine::Transform* scannerOrigin = nullptr;
  float maxMaskDistance = 10.0f;
  engine::Transform* target = nullptr;  // the tool does nothing while it is missing
  engine::VirtualCamera* virtualCamera = nullptr;
  float normalFOV = 60.0f;  // degrees
  float zoomedFOV = 30.0f;
  float zoomSpeed = 8.0f;  // easing rate per second
  bool isZoomedIn = false;
  engine::GameObject* zoomInIcon = nullptr;
  engine::GameObject* zoomOutIcon = nullptr;
  GameManager* gameManager = nullptr;
  DistributionManager* distributionManager = nullptr;
  NPCController* npcController = nullptr;  // the survivor at the checkpoint
  AudioManager* audioManager = nullptr;
  engine::AudioSource* scannerLoopAudio = nullptr;
  engine::MaterialPtr scannerEmissionMaterial;
  engine::Color emissionColorActive{0.0f, 1.0f, 0.0f, 1.0f};
  engine::Color emissionColorIdle{1.0f, 0.5f, 0.0f, 1.0f};
  float symptomFillProgress = 0.0f;  // 1: recorded
  SymptomDecal* currentDecal = nullptr;
  // The reticle's state told without its colour: shown, and the word "SYMPTOM", while on a decal.
  engine::GameObject* detectionIcon = nullptr;
  engine::ui::Text* detectionLabel = nullptr;

  void Start() override;
  void Update() override;
  void OnDisable() override;

  void SetTargetNPC(engine::GameObject* npc);
  void ToggleZoom();
  void ForceZoomOut();
  void SetZoomUI(bool zoomed);
  bool IsScanAllowed(const SymptomDecal* decal) const;
  void ResetSymptomUI();
  void ResetFillerOnly();
  void PlayScannerAudio();
  void StopScannerAudio();
  void UpdateEmission(bool npcHit);

 private:
  // The decal under the aim when it belongs to the survivor being inspected, else null.
  SymptomDecal* DecalOfTarget(const engine::GameObject& hitObject) const;
  void SetDetection(bool detected);
  void SetStatus(const char* text);
  void FillOn(SymptomDecal& decal);
  void Record(SymptomDecal& decal);
  void PublishRing();
  void EaseZoom();
};

}  // namespace game
