#pragma once
// The temperature scanner, on the player object. scanTime seconds of aim at the survivor read its body
// temperature: a hum plays from 15 % of the hold until the reading completes, the tool's glowing part
// turns green while the aim is on a survivor, and the result "(37.5°C)" is shown, stored in the
// record (unrounded) and reported once to the run controller.

#include "game/inspection/VitalSignScanner.h"

namespace engine {
class AudioSource;
class Renderer;
}  // namespace engine

namespace game {

class ScannerTemperatureController : public VitalSignScanner {
 public:
  engine::AudioSource* scannerLoopAudio = nullptr;  // the hum
  engine::Renderer* scannerEmission = nullptr;      // the glowing part; its own material is changed
  engine::Color emissionColorActive{0.0f, 1.0f, 0.0f, 1.0f};
  engine::Color emissionColorIdle{1.0f, 0.5f, 0.0f, 1.0f};

  float _targetTemp = 0.0f;

  void Start() override;

  void UpdateEmission(bool npcHit);
  void PlayScannerAudio();
  void StopScannerAudio();

 protected:
  float ReadingOf(const NPCSymptomSystem& survivor) const override;
  size_t FormatResult(float value, std::array<char, 32>& out) const override;
  void Report(float value) override;

  void OnPutAway() override;
  void OnAimHit(bool hit) override;
  void OnNewTarget() override;
  void OnTargetRead(float value) override;
  void AfterScanStep(float value) override;
  void OnTargetLost(bool wasTargeting) override;
  void OnFillProgress(float fill) override;
  void OnCompletedStep() override;
  void OnReadingComplete() override;
};

}  // namespace game
