/*
 * Each frame casts the aim from rayOrigin, checks a decal it meets for owner, recorded state and
 * facing side, and fills a progress bar while the aim rests on one that may be scanned, until
 * Record reports the symptom. Then the ring's centre and radius go out as global shader values and
 * the zoom takes one step. Those values outlast the component's own activity, so both the idle
 * path of Update and OnDisable set the radius to 0 to close the scan window.
 */
#include "game/inspection/ScannerMaskController.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperty.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/AudioManager.h"
#include "game/inspection/AimRay.h"
#include "game/inspection/DistributionManager.h"
#include "game/run/GameManager.h"
#include "game/survivors/NPCController.h"
#include "game/survivors/SymptomDecal.h"

namespace game {

namespace {

// Both thresholds are fractions of the fill, not seconds: with symptomFillTime at 3, the hum
// starts after 0.45 s and "Hold" turns to "Scanning" after 0.75 s.
constexpr float kHumFromFill = 0.15f;
constexpr float kScanningFromFill = 0.25f;
constexpr float kRingEaseRate = 8.0f;

int Id(const char* name) { return engine::PropertyToID(name); }

// A null widget is skipped, so the tool still runs with parts of its interface unassigned.
void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void ScannerMaskController::Start() { SetZoomUI(false); }

void ScannerMaskController::OnDisable() {
  static const int scanRadius = Id("_ScanRadius");
  engine::Shader::SetGlobalFloat(scanRadius, 0.0f);
  if (scanReticleImage) scanReticleImage->color = defaultColor.ToVector();
  SetDetection(false);
  ResetSymptomUI();
}

void ScannerMaskController::Update() {
  static const int scanRadius = Id("_ScanRadius");
  // Switching the tool off in the middle of a scan drops the progress and the hum here. The zoom
  // step below is skipped too, so the lens stays where it was.
  if (!scannerActive || !scanCircle || !scannerOrigin || !target) {
    engine::Shader::SetGlobalFloat(scanRadius, 0.0f);
    ResetSymptomUI();
    StopScannerAudio();
    UpdateEmission(false);
    SetDetection(false);
    return;
  }

  engine::RaycastHit bodyHit;
  engine::RaycastHit symptomHit;
  // The two casts use separate masks: the body hit only drives the tool's glow, the symptom hit
  // drives the scan.
  const bool onBody = CastAim(rayOrigin, rayDistance, npcLayerMask, bodyHit);
  const bool onSymptomLayer = CastAim(rayOrigin, rayDistance, symptomLayerMask, symptomHit);
  SymptomDecal* decal = onSymptomLayer ? DecalOfTarget(symptomHit.collider->gameObject()) : nullptr;

  if (scanReticleImage) scanReticleImage->color = (decal ? detectionColor : defaultColor).ToVector();
  SetDetection(decal != nullptr);
  UpdateEmission(onBody);

  // Leaving the decal loses the fill made so far; the next aim starts from zero.
  if (!decal) {
    ResetSymptomUI();
    StopScannerAudio();
  } else {
    Show(symptomAlertUI, true);
    if (decal->isScanned) {
      // ResetFillerOnly writes "Hold" while the alert is shown, so the branch's own status must be
      // set after it, here and in the turned-away case.
      ResetFillerOnly();
      StopScannerAudio();
      Show(turnAroundTooltipUI, false);
      SetStatus("Recorded");
    } else if (!IsScanAllowed(decal)) {
      Show(turnAroundTooltipUI, true);
      ResetFillerOnly();
      StopScannerAudio();
      SetStatus("Turn Survivor");
    } else {
      Show(turnAroundTooltipUI, false);
      currentDecal = decal;
      FillOn(*decal);
    }
  }

  PublishRing();
  EaseZoom();
}

// A decal counts only on the survivor being inspected: decals of survivors still in the line, or of
// one walking away, are neither filled nor recorded, so the count of recorded decals never passes
// the inspected survivor's own.
SymptomDecal* ScannerMaskController::DecalOfTarget(const engine::GameObject& hitObject) const {
  auto* decal = hitObject.GetComponent<SymptomDecal>();
  // With no survivor set any decal passes and lights the reticle, but IsScanAllowed then refuses
  // it, so nothing fills.
  if (!decal || !npcController) return decal;
  return hitObject.GetComponentInParent<NPCController>() == npcController ? decal : nullptr;
}

// Adds this frame's share of symptomFillTime: at 3 s and 60 frames a second that is about 0.0056 a
// frame, full after some 180 frames.
void ScannerMaskController::FillOn(SymptomDecal& decal) {
  // Without the filler nothing can show the progress, so none is made.
  if (!symptomFillerUI || !symptomFillImage) return;
  symptomFillerUI->SetActive(true);
  symptomFillProgress += engine::Time::deltaTime() / symptomFillTime;
  symptomFillImage->SetFillAmount(std::clamp(symptomFillProgress, 0.0f, 1.0f));

  // From the next frame isScanned sends this decal to the "Recorded" branch of Update, so it is
  // reported once.
  if (symptomFillProgress >= 1.0f) {
    SetStatus("Recorded");
    StopScannerAudio();
    Record(decal);
    return;
  }
  if (symptomFillProgress < kHumFromFill) {
    StopScannerAudio();
  } else {
    PlayScannerAudio();
  }
  SetStatus(symptomFillProgress < kScanningFromFill ? "Hold" : "Scanning");
}

// A decal without data is still marked and counted, only not written to the record. The filler
// widgets are used unchecked because FillOn, the caller, has already returned if either is null.
void ScannerMaskController::Record(SymptomDecal& decal) {
  decal.isScanned = true;
  if (decal.data) {
    engine::Log::Info("Symptom Found: {} ({})", decal.data->symptomName, decal.data->symptomID);
    if (distributionManager) distributionManager->RecordSymptom(*decal.data);
    if (audioManager) audioManager->Play("ScanComplete");
  } else {
    engine::Log::Warning("Symptom Decal has no data assigned!");
  }
  if (gameManager) {
    gameManager->OnSymptomRecorded();
  } else {
    engine::Log::Error("{}: ScannerMaskController has no GameManager to report to.", gameObject().name());
  }
  symptomFillProgress = 0.0f;
  symptomFillImage->SetFillAmount(0.0f);
  symptomFillerUI->SetActive(false);
  currentDecal = nullptr;
}

void ScannerMaskController::PublishRing() {
  static const int scanCenter = Id("_ScanCenter");
  static const int scanRadius = Id("_ScanRadius");
  static const int ringWidth = Id("_RingWidth");
  static const int ringIntensity = Id("_RingIntensity");
  static const int ringColor = Id("_RingColor");
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  const float radius = width >= height ? landscapeRadiusUV : portraitRadiusUV;
  const float fieldOfView = virtualCamera ? virtualCamera->lens.fieldOfView : normalFOV;
  // Narrowing the view magnifies the scene, so the radius grows by the same ratio: 0.07 at 60
  // degrees becomes 0.14 at 30. The guard avoids dividing by a zero field of view.
  radiusUVActual = fieldOfView > 0.0f ? radius * (normalFOV / fieldOfView) : radius;
  const engine::Vector2 centre = scanCircle->canvasPosition();
  engine::Shader::SetGlobalVector(scanCenter, {centre.x / static_cast<float>(std::max(width, 1)),
                                               centre.y / static_cast<float>(std::max(height, 1)), 0.0f, 0.0f});
  engine::Shader::SetGlobalFloat(scanRadius, radiusUVActual);
  engine::Shader::SetGlobalFloat(ringWidth, glowRingWidth);
  engine::Shader::SetGlobalFloat(ringIntensity, glowRingIntensity);
  engine::Shader::SetGlobalColor(ringColor, glowRingColor);
}

// Covers a fraction of the remaining distance each frame. At 60 frames a second and a speed of 8
// the fraction is 0.133, so a zoom from 60 to 30 degrees first moves to 56. The clamp to 1 keeps a
// long frame from overshooting the goal.
void ScannerMaskController::EaseZoom() {
  const float dt = engine::Time::deltaTime();
  if (virtualCamera) {
    const float goal = isZoomedIn ? zoomedFOV : normalFOV;
    float& fieldOfView = virtualCamera->lens.fieldOfView;
    fieldOfView += (goal - fieldOfView) * std::clamp(dt * zoomSpeed, 0.0f, 1.0f);
  }
  const float goalSize = isZoomedIn ? kZoomedRingSize : kRingSize;
  const float size = scanCircle->sizeDelta().x;
  const float eased = size + (goalSize - size) * std::clamp(dt * kRingEaseRate, 0.0f, 1.0f);
  scanCircle->SetSizeDelta({eased, eased});
}

// Null clears the target, and so does an object without an NPCController, after a warning.
void ScannerMaskController::SetTargetNPC(engine::GameObject* npc) {
  npcController = npc ? npc->GetComponent<NPCController>() : nullptr;
  if (npc && !npcController) engine::Log::Warning("{} has no NPCController to scan", npc->name());
}

// Only the flag and icons change at once; EaseZoom moves the lens and ring over the following
// frames.
void ScannerMaskController::ToggleZoom() {
  isZoomedIn = !isZoomedIn;
  SetZoomUI(isZoomedIn);
}

// Snaps instead of easing, because Update does not reach EaseZoom once the tool is switched off.
void ScannerMaskController::ForceZoomOut() {
  if (!isZoomedIn) return;
  isZoomedIn = false;
  SetZoomUI(false);
  if (virtualCamera) virtualCamera->lens.fieldOfView = normalFOV;
  if (scanCircle) scanCircle->SetSizeDelta({kRingSize, kRingSize});
}

void ScannerMaskController::SetZoomUI(bool zoomed) {
  Show(zoomInIcon, !zoomed);
  Show(zoomOutIcon, zoomed);
}

// Only these four exact angles match a side: at 180 the front can be scanned, at 0 the back.
// Another value, such as 360 or -90, refuses every decal.
bool ScannerMaskController::IsScanAllowed(const SymptomDecal* decal) const {
  if (!decal || !npcController) return false;
  switch (npcController->npcOrientation) {
    case 180:
      return decal->side == SymptomSide::Front;
    case 0:
      return decal->side == SymptomSide::Back;
    case 90:
      return decal->side == SymptomSide::Right;
    case 270:
      return decal->side == SymptomSide::Left;
    default:
      return false;
  }
}

void ScannerMaskController::ResetFillerOnly() {
  Show(symptomFillerUI, false);
  if (symptomFillImage) symptomFillImage->SetFillAmount(0.0f);
  symptomFillProgress = 0.0f;
  currentDecal = nullptr;
  if (symptomAlertUI && symptomAlertUI->activeSelf()) SetStatus("Hold");
}

// The alert is hidden first, so ResetFillerOnly finds it inactive and leaves its text alone.
void ScannerMaskController::ResetSymptomUI() {
  Show(symptomAlertUI, false);
  Show(turnAroundTooltipUI, false);
  ResetFillerOnly();
}

// Called every frame of a fill, so the isPlaying test keeps the loop from restarting each time.
void ScannerMaskController::PlayScannerAudio() {
  if (scannerLoopAudio && !scannerLoopAudio->isPlaying()) scannerLoopAudio->Play();
}

void ScannerMaskController::StopScannerAudio() {
  if (scannerLoopAudio && scannerLoopAudio->isPlaying()) scannerLoopAudio->Stop();
}

void ScannerMaskController::UpdateEmission(bool npcHit) {
  if (!scannerEmissionMaterial) return;
  static const int emissionColor = Id("_EmissionColor");
  scannerEmissionMaterial->SetColor(emissionColor, npcHit ? emissionColorActive : emissionColorIdle);
  scannerEmissionMaterial->EnableKeyword("_EMISSION");
}

void ScannerMaskController::SetDetection(bool detected) {
  Show(detectionIcon, detected);
  if (detectionLabel) detectionLabel->SetText(detected ? "SYMPTOM" : "");
}

void ScannerMaskController::SetStatus(const char* text) {
  if (symptomAlertText) symptomAlertText->SetText(text);
}

}  // namespace game
