/*
 * Turns the shared reading cycle into a body-temperature reading with a hum and a glow. The base's
 * Update calls the hooks below each frame: the ray's result sets the glow colour, the fill of the
 * hold switches the hum on and off, and a finished value is formatted for the panel and passed to
 * Report. Several hooks may stop the hum for the same reading, which does no harm because both
 * audio helpers look at the source's state first.
 */
#include "game/inspection/ScannerTemperatureController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProperty.h"
#include "game/frontend/AudioManager.h"
#include "game/inspection/DistributionManager.h"
#include "game/run/GameManager.h"
#include "game/survivors/NPCSymptomSystem.h"

namespace game {

namespace {

constexpr float kHumFromFill = 0.15f;

}  // namespace

void ScannerTemperatureController::Start() {
  if (scannerActive) {
    ResetScanUI();
  } else if (scanUIRoot) {
    scanUIRoot->SetActive(false);
  }
}

// Runs on every frame the tool is put away, so each step must bear repeating. isScanComplete
// survives it: selecting the tool again on the same survivor shows the finished reading without a
// second report.
void ScannerTemperatureController::OnPutAway() {
  ResetScanUI();
  ReleaseReticle();
  UpdateEmission(false);
  StopScannerAudio();
}

// Follows the bare ray result, so the glow also lights for a survivor still in the line, who is
// not read.
void ScannerTemperatureController::OnAimHit(bool hit) { UpdateEmission(hit); }

void ScannerTemperatureController::OnNewTarget() { StopScannerAudio(); }

void ScannerTemperatureController::OnTargetRead(float value) { _targetTemp = value; }

void ScannerTemperatureController::AfterScanStep(float) {
  if (isScanComplete) StopScannerAudio();
}

void ScannerTemperatureController::OnTargetLost(bool) {
  if (!isScanComplete) StopScannerAudio();
}

// The hum sounds from 15 % of the hold until the reading completes.
void ScannerTemperatureController::OnFillProgress(float fill) {
  if (fill >= kHumFromFill) {
    PlayScannerAudio();
  } else {
    StopScannerAudio();
  }
}

void ScannerTemperatureController::OnCompletedStep() { StopScannerAudio(); }

// The step that completes a reading first passes a fill of 1 to OnFillProgress, which keeps or
// starts the hum, so this stop has to come after it.
void ScannerTemperatureController::OnReadingComplete() { StopScannerAudio(); }

float ScannerTemperatureController::ReadingOf(const NPCSymptomSystem& survivor) const {
  return survivor.bodyTemperature;
}

size_t ScannerTemperatureController::FormatResult(float value, std::array<char, 32>& out) const {
  return fmt::format_to_n(out.data(), out.size(), "({0:.1f}°C)", value).size;
}

void ScannerTemperatureController::Report(float value) {
  engine::Log::Info("Scan complete. Recorded Body Temperature: {0:.1f}°C", value);
  if (audioManager) audioManager->Play("ScanComplete");
  // Filled before OnTempRecorded, so that a handler reading the record finds this survivor's
  // value.
  if (distributionManager) distributionManager->temperatureValue = value;
  if (gameManager) {
    gameManager->OnTempRecorded();
  } else {
    engine::Log::Error("{}: ScannerTemperatureController has no GameManager to report to.", gameObject().name());
  }
}

void ScannerTemperatureController::UpdateEmission(bool npcHit) {
  if (!scannerEmission) return;
  engine::Material* material = scannerEmission->material();
  if (!material) return;
  static const int emissionColor = engine::PropertyToID("_EmissionColor");
  material->SetColor(emissionColor, npcHit ? emissionColorActive : emissionColorIdle);
  material->EnableKeyword("_EMISSION");
}

void ScannerTemperatureController::PlayScannerAudio() {
  if (scannerLoopAudio && !scannerLoopAudio->isPlaying()) scannerLoopAudio->Play();
}

void ScannerTemperatureController::StopScannerAudio() {
  if (scannerLoopAudio && scannerLoopAudio->isPlaying()) scannerLoopAudio->Stop();
}

}  // namespace game
