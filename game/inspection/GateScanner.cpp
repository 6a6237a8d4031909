#include "game/inspection/GateScanner.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace game {

void GateScanner::OnTriggerEnter(engine::Collider& other) {
  // Survivors entering while a scan runs are neither scanned nor queued.
  if (isScanning || !other.gameObject().CompareTag("NPC")) return;
  StartSequence(ScanSequence());
}

// Switching the gate off ends a scan where it stands; it must be able to scan again when it is back.
void GateScanner::OnDisable() { isScanning = false; }

engine::Sequence GateScanner::ScanSequence() {
  isScanning = true;
  SetEmission(greenLightMaterial.get(), false);
  SetEmission(redLightMaterial.get(), true);
  if (scanAudio != nullptr) scanAudio->Play();
  co_await engine::WaitForSeconds(ScanSeconds());
  SetEmission(greenLightMaterial.get(), true);
  SetEmission(redLightMaterial.get(), false);
  isScanning = false;
}

// Without a sound there is no scan length: the scan is over at the next frame, so the lamps still
// change and the gate can scan again.
float GateScanner::ScanSeconds() {
  if (scanAudio != nullptr && scanAudio->clip) return scanAudio->clip->length();
  if (!warnedNoSound_) {
    engine::Log::Warning("[GateScanner] Gate '{}' has no scan sound; its scans end at once", gameObject().name());
    warnedNoSound_ = true;
  }
  return 0.0f;
}

void GateScanner::SetEmission(engine::Material* material, bool enable) {
  if (material == nullptr) return;
  if (enable) {
    material->EnableKeyword("_EMISSION");
  } else {
    material->DisableKeyword("_EMISSION");
  }
}

}  // namespace game
