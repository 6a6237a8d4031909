#pragma once
// The heart-rate scanner, on the player object. Its model's small screen draws a heartbeat wave
// through the wave screen's material: flat while aimed at nothing, shaped by the survivor's heart rate
// while aimed at one, off while the tool is put away. While a reading runs a heartbeat ticks at the
// survivor's rate. scanTime seconds of aim give the result "BPM (87)", stored in the record and
// reported once to the run controller.

#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "game/inspection/VitalSignScanner.h"

namespace engine {
class AudioSource;
}

namespace game {

class ScannerSineWaveController : public VitalSignScanner {
 public:
  engine::MaterialPtr screenMaterial;  // the wave screen's material, written directly
  float minBPM = 60.0f;                // clamp range of the heart rate for the wave's shape
  float maxBPM = 200.0f;
  engine::AudioSource* heartbeatSource = nullptr;
  engine::AudioClipPtr heartbeatClip;  // one beat

  float _targetBPM = 0.0f;
  engine::Material* _mat = nullptr;
  bool isPlayingBeat = false;

  void Start() override;
  void OnDisable() override;

  void SetWaveShaderValues(float bpm);
  void SetFlatline();
  void DisableWaveVisual();
  void StartHeartbeatLoop(float bpm);
  void StopHeartbeatLoop();
  void PlayHeartbeat();

 protected:
  float ReadingOf(const NPCSymptomSystem& survivor) const override;
  size_t FormatResult(float value, std::array<char, 32>& out) const override;
  void Report(float value) override;

  void OnPutAway() override;
  void OnTargetRead(float value) override;
  void AfterScanStep(float value) override;
  void OnTargetLost(bool wasTargeting) override;
  void OnReadingComplete() override;
  void OnResetScanner() override;

 private:
  struct WaveValues;
  void WriteWave(const WaveValues& values);
  engine::Sequence BeatLoop(float secondsPerBeat);

  engine::SequenceHandle beatLoop_;
};

}  // namespace game
