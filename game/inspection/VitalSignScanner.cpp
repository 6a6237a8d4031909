/*
 * Runs one aimed reading as a small state machine stepped by Update. FindTarget turns the aim into
 * a readable survivor or null, UpdateScanUI counts the hold, and ShowResult displays and reports
 * the finished value, with virtual hooks called at fixed points for what each scanner adds. Flags
 * carry the state across frames: isScanComplete chooses between counting and showing,
 * hasLoggedResult limits the report to one, and ResetScanner clears both for a new survivor.
 */
#include "game/inspection/VitalSignScanner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inspection/AimRay.h"
#include "game/survivors/NPCQueueManager.h"
#include "game/survivors/NPCSymptomSystem.h"

namespace game {

void VitalSignScanner::Update() {
  if (!scannerActive) {
    OnPutAway();
    return;
  }
  bool rayHit = false;
  NPCSymptomSystem* target = FindTarget(rayHit);
  OnAimHit(rayHit);
  if (target) {
    SetReticle(true);
    if (&target->gameObject() != currentTargetRoot) {
      ResetScanner();
      // Set after ResetScanner, which clears both currentTargetRoot and forceScanRestart. In the
      // other order each frame would look like a new target and the hold would not fill.
      currentTargetRoot = &target->gameObject();
      forceScanRestart = true;
      OnNewTarget();
    }
    const float value = ReadingOf(*target);
    OnTargetRead(value);
    // Has to be true before the calls below: ShowResult returns at once without it, and a reading
    // completed in this frame would be neither shown nor reported in it.
    isCurrentlyTargeting = true;
    if (isScanComplete) {
      ShowResult(value);
    } else {
      UpdateScanUI(value);
    }
    AfterScanStep(value);
    wasTargetingLastFrame = true;
    return;
  }
  const bool wasTargeting = isCurrentlyTargeting;
  if (isCurrentlyTargeting) {
    isCurrentlyTargeting = false;
    if (scanUIRoot) scanUIRoot->SetActive(false);
  }
  OnTargetLost(wasTargeting);
  if (!isScanComplete) ResetScanUI();
  SetReticle(false);
  wasTargetingLastFrame = false;
}

NPCSymptomSystem* VitalSignScanner::FindTarget(bool& rayHit) {
  engine::RaycastHit hit;
  rayHit = CastAim(rayOrigin, rayDistance, npcLayer, hit);
  if (!rayHit) return nullptr;
  auto* survivor = hit.collider->gameObject().GetComponentInParent<NPCSymptomSystem>();
  if (!survivor) return nullptr;
  if (!npcQueueManager) {
    if (!warnedNoQueue_) {
      engine::Log::Warning("{}: no NPCQueueManager; any survivor under the aim is read", gameObject().name());
      warnedNoQueue_ = true;
    }
    return survivor;
  }
  // With nobody at the checkpoint the pointer is null and matches no survivor.
  return &survivor->gameObject() == npcQueueManager->currentAtCheckpoint ? survivor : nullptr;
}

void VitalSignScanner::UpdateScanUI(float value) {
  if (isScanComplete) {
    ShowResult(value);
    OnCompletedStep();
    return;
  }
  // A hidden panel marks a broken hold: Update hides it when the aim is lost, so the next look
  // counts from zero here. ResetScanUI cannot do it at that point, as it returns for a hidden
  // panel.
  if ((scanUIRoot && !scanUIRoot->activeSelf()) || forceScanRestart) {
    scanProgress = 0.0f;
    if (scanFillImage) scanFillImage->SetFillAmount(0.0f);
    ShowFillImage(true);
    SetStatus("Hold");
    if (scanUIRoot) scanUIRoot->SetActive(true);
    forceScanRestart = false;
  }
  scanProgress += engine::Time::deltaTime();
  // With a scanTime of 2, half a second held gives 0.25 and the status turns to "Scanning"; a
  // scanTime of zero or less completes on the first step.
  const float fill = scanTime > 0.0f ? std::clamp(scanProgress / scanTime, 0.0f, 1.0f) : 1.0f;
  if (scanFillImage) scanFillImage->SetFillAmount(fill);
  OnFillProgress(fill);
  if (fill >= 1.0f) {
    isScanComplete = true;
    OnReadingComplete();
    ShowResult(value);
    return;
  }
  SetStatus(fill >= 0.25f ? "Scanning" : "Hold");
}

void VitalSignScanner::ShowResult(float value) {
  if (!isCurrentlyTargeting) return;
  if (scanUIRoot && !scanUIRoot->activeSelf()) scanUIRoot->SetActive(true);
  std::array<char, 32> text{};
  const size_t length = FormatResult(value, text);
  SetStatus(std::string_view(text.data(), length));
  if (scanFillImage) scanFillImage->SetFillAmount(1.0f);
  ShowFillImage(false);
  if (hasLoggedResult) return;
  Report(value);
  hasLoggedResult = true;
}

void VitalSignScanner::ResetScanUI() {
  if (!scanUIRoot || !scanUIRoot->activeSelf()) return;
  scanProgress = 0.0f;
  if (scanFillImage) scanFillImage->SetFillAmount(0.0f);
  ShowFillImage(true);
  SetStatus("Hold");
  scanUIRoot->SetActive(false);
}

void VitalSignScanner::ResetScanner() {
  scanProgress = 0.0f;
  if (scanFillImage) scanFillImage->SetFillAmount(0.0f);
  ShowFillImage(true);
  SetStatus("Hold");
  if (scanUIRoot) scanUIRoot->SetActive(false);
  isScanComplete = false;
  currentTargetRoot = nullptr;
  isCurrentlyTargeting = false;
  hasLoggedResult = false;
  forceScanRestart = false;
  OnResetScanner();
}

void VitalSignScanner::ReleaseReticle() {
  if (!reticleHeld_) return;
  SetReticle(false);
  // Cleared last because SetReticle sets it; otherwise the reticle would be released again on each
  // frame.
  reticleHeld_ = false;
}

void VitalSignScanner::SetReticle(bool onTarget) {
  reticleHeld_ = true;
  if (reticleImage) reticleImage->color = (onTarget ? reticleColorHit : reticleColorIdle).ToVector();
  if (reticleLockIcon) reticleLockIcon->SetActive(onTarget);
  if (reticleStateLabel) reticleStateLabel->SetText(onTarget ? "LOCKED" : "");
}

void VitalSignScanner::SetStatus(std::string_view text) {
  if (scanStatusText) scanStatusText->SetText(text);
}

void VitalSignScanner::ShowFillImage(bool shown) {
  if (scanFillImage) scanFillImage->gameObject().SetActive(shown);
}

}  // namespace game
