/*
 * Turns a survivor's heart rate into a moving trace on the scanner's screen and a repeating
 * heartbeat sound, then reports the finished reading. Reading a target shapes the wave, each scan
 * step makes sure the beat is running, and losing the target or completing the reading stops it.
 * The wave goes through WriteWave as one full set of values, so no setting is left over from the
 * shape before. The sound runs as a sequence of its own, with isPlayingBeat guarding against a
 * second one.
 */
#include "game/inspection/ScannerSineWaveController.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ShaderProperty.h"
#include "game/frontend/AudioManager.h"
#include "game/inspection/DistributionManager.h"
#include "game/run/GameManager.h"
#include "game/survivors/NPCSymptomSystem.h"

namespace game {

// Filled by position in the braces below, so changing the order of the fields would silently swap
// values.
struct ScannerSineWaveController::WaveValues {
  float amplitude;
  float scrollSpeed;
  float frequency;
  float beatInterval;
  float beatStrength;
  float centerBoost;
};

namespace {

constexpr float kWaveThickness = 0.07f;
constexpr float kNoiseStrength = 0.02f;

}  // namespace

void ScannerSineWaveController::Start() {
  // The pointer is taken once, so a material assigned to screenMaterial later is not written to.
  _mat = screenMaterial.get();
  if (scannerActive) {
    SetFlatline();
  } else {
    DisableWaveVisual();
  }
  if (scanUIRoot) scanUIRoot->SetActive(false);
}

// Switching the player off ends the beat's sequence; the loop must be startable again.
void ScannerSineWaveController::OnDisable() { isPlayingBeat = false; }

void ScannerSineWaveController::OnPutAway() {
  DisableWaveVisual();
  ResetScanUI();
  ReleaseReticle();
  StopHeartbeatLoop();
}

void ScannerSineWaveController::OnTargetRead(float value) {
  _targetBPM = value;
  SetWaveShaderValues(_targetBPM);
}

// Runs after each step but starts the loop once; the completion test keeps the last step from
// starting it again.
void ScannerSineWaveController::AfterScanStep(float value) {
  if (!isScanComplete && !isPlayingBeat) StartHeartbeatLoop(value);
}

void ScannerSineWaveController::OnTargetLost(bool wasTargeting) {
  if (wasTargeting) StopHeartbeatLoop();
  SetFlatline();
}

void ScannerSineWaveController::OnReadingComplete() { StopHeartbeatLoop(); }

void ScannerSineWaveController::OnResetScanner() { StopHeartbeatLoop(); }

float ScannerSineWaveController::ReadingOf(const NPCSymptomSystem& survivor) const {
  return static_cast<float>(survivor.heartRate);
}

// format_to_n adds no terminator, so the returned length marks where the text ends.
size_t ScannerSineWaveController::FormatResult(float value, std::array<char, 32>& out) const {
  return fmt::format_to_n(out.data(), out.size(), "BPM ({0})", value).size;
}

// The value is stored before the game manager is told, so it is already in place when
// OnBPMRecorded runs.
void ScannerSineWaveController::Report(float value) {
  engine::Log::Info("Scan complete. Recorded BPM: {0}", value);
  if (audioManager) audioManager->Play("ScanComplete");
  if (distributionManager) distributionManager->BPMValue = value;
  if (gameManager) {
    gameManager->OnBPMRecorded();
  } else {
    engine::Log::Error("{}: ScannerSineWaveController has no GameManager to report to.", gameObject().name());
  }
}

// The wave's shape follows the heart rate from 60 (t = 0) to 190 beats per minute (t = 1).
void ScannerSineWaveController::SetWaveShaderValues(float bpm) {
  // The interval divides by the clamped rate, so minBPM must be above 0 and not above maxBPM. If
  // the limits admit 125, t is 0.5: frequency 1.94, a beat every 0.48 s, beat strength 0.8 and
  // centre boost 2.07. Below 60 t stays 0, while the interval still lengthens.
  const float clamped = std::clamp(bpm, minBPM, maxBPM);
  const float t = std::clamp((clamped - 60.0f) / 130.0f, 0.0f, 1.0f);
  WriteWave({0.11f, 3.16f, 1.0f + 1.88f * t, 60.0f / clamped, 0.4f + 0.8f * t, 1.0f + 2.14f * t});
}

// No beats, but a low sine of amplitude 0.05 keeps scrolling.
void ScannerSineWaveController::SetFlatline() { WriteWave({0.05f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f}); }

// Wave, scrolling and beats are all 0 here, which leaves only the noise that WriteWave sets.
void ScannerSineWaveController::DisableWaveVisual() { WriteWave({0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f}); }

void ScannerSineWaveController::WriteWave(const WaveValues& values) {
  if (!_mat) return;
  static const int amplitude = engine::PropertyToID("_Amplitude");
  static const int scrollSpeed = engine::PropertyToID("_ScrollSpeed");
  static const int frequency = engine::PropertyToID("_Frequency");
  static const int waveThickness = engine::PropertyToID("_WaveThickness");
  static const int noiseStrength = engine::PropertyToID("_NoiseStrength");
  static const int beatInterval = engine::PropertyToID("_BeatInterval");
  static const int beatStrength = engine::PropertyToID("_BeatStrength");
  static const int centerBoost = engine::PropertyToID("_CenterBoost");
  _mat->SetFloat(amplitude, values.amplitude);
  _mat->SetFloat(scrollSpeed, values.scrollSpeed);
  _mat->SetFloat(frequency, values.frequency);
  _mat->SetFloat(waveThickness, kWaveThickness);
  _mat->SetFloat(noiseStrength, kNoiseStrength);
  _mat->SetFloat(beatInterval, values.beatInterval);
  _mat->SetFloat(beatStrength, values.beatStrength);
  _mat->SetFloat(centerBoost, values.centerBoost);
}

void ScannerSineWaveController::StartHeartbeatLoop(float bpm) {
  if (isPlayingBeat) return;
  // These tests come before the flag is set, so a start that fails is tried again at the next scan
  // step. The rate must be positive because it divides 60: 75 gives 0.8 s between beats.
  if (!heartbeatClip || !heartbeatSource || bpm <= 0.0f) return;
  isPlayingBeat = true;
  beatLoop_ = StartSequence(BeatLoop(60.0f / bpm));
}

// Ends the sequence only; heartbeatSource is not stopped, so a beat already begun can play out.
void ScannerSineWaveController::StopHeartbeatLoop() {
  if (!isPlayingBeat) return;
  isPlayingBeat = false;
  StopSequence(beatLoop_);
}

void ScannerSineWaveController::PlayHeartbeat() {
  if (heartbeatSource && heartbeatClip) heartbeatSource->PlayOneShot(heartbeatClip);
}

// The rate is the one the loop started with, until it is stopped.
engine::Sequence ScannerSineWaveController::BeatLoop(float secondsPerBeat) {
  // Has no exit of its own and relies on StopSequence. The first beat sounds before the first
  // wait.
  for (;;) {
    PlayHeartbeat();
    co_await engine::WaitForSeconds(secondsPerBeat);
  }
}

}  // namespace game
