#pragma once
// The reading cycle the heart-rate and temperature scanners share. Each frame the tool casts a ray
// along its aim; on the survivor at the checkpoint it holds a progress value that fills over scanTime
// seconds of continuous aim ("Hold", then "Scanning"), then shows the reading and reports it once.
// Looking away before completion restarts the count at the next look; a new survivor restarts the
// reading. The record's clearing (a decision) resets it too, so a pooled survivor that comes back is
// read again. What the reading is, how it is shown and what sounds with it, each scanner says.

#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/render/Color.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class AudioManager;
class DistributionManager;
class GameManager;
class NPCQueueManager;
class NPCSymptomSystem;

class VitalSignScanner : public engine::Component {
 public:
  bool scannerActive = true;  // the tool is selected
  engine::Transform* rayOrigin = nullptr;
  float rayDistance = 10.0f;  // metres
  engine::LayerMaskBits npcLayer = 0;
  engine::ui::Image* reticleImage = nullptr;
  engine::Color reticleColorIdle{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color reticleColorHit{1.0f, 0.0f, 0.0f, 1.0f};
  engine::GameObject* scanUIRoot = nullptr;  // the progress panel
  engine::ui::Image* scanFillImage = nullptr;
  engine::ui::Text* scanStatusText = nullptr;
  float scanTime = 2.0f;  // seconds of aim for a reading
  GameManager* gameManager = nullptr;
  DistributionManager* distributionManager = nullptr;
  AudioManager* audioManager = nullptr;
  // Only the survivor standing at its checkpoint is read; a survivor still in the line is not.
  NPCQueueManager* npcQueueManager = nullptr;
  // The reticle's state told without its colour: shown, and the word "LOCKED", while on a survivor.
  engine::GameObject* reticleLockIcon = nullptr;
  engine::ui::Text* reticleStateLabel = nullptr;

  bool isScanComplete = false;
  float scanProgress = 0.0f;  // seconds held on the target
  engine::GameObject* currentTargetRoot = nullptr;
  bool isCurrentlyTargeting = false;
  bool hasLoggedResult = false;
  bool wasTargetingLastFrame = false;
  bool forceScanRestart = false;

  void Update() override;

  void ResetScanUI();
  void ResetScanner();

 protected:
  // The reading of a survivor (beats per minute, degrees Celsius).
  virtual float ReadingOf(const NPCSymptomSystem& survivor) const = 0;
  // The result text for a reading, written into `out`; its length.
  virtual size_t FormatResult(float value, std::array<char, 32>& out) const = 0;
  // The one-time report of a completed reading: log, sound, record, run controller.
  virtual void Report(float value) = 0;

  // What each scanner adds to the shared steps; the defaults do nothing.
  virtual void OnPutAway() {}
  virtual void OnAimHit(bool /*hit*/) {}
  virtual void OnNewTarget() {}
  virtual void OnTargetRead(float /*value*/) {}
  virtual void AfterScanStep(float /*value*/) {}
  virtual void OnTargetLost(bool /*wasTargeting*/) {}
  virtual void OnFillProgress(float /*fill*/) {}
  virtual void OnCompletedStep() {}
  virtual void OnReadingComplete() {}
  virtual void OnResetScanner() {}

  void UpdateScanUI(float value);
  void ShowResult(float value);
  void SetReticle(bool onTarget);
  // Puts the reticle back to idle once when the tool is put away. The two vital-sign scanners may share
  // one reticle; the one put away must not keep resetting what the selected one shows.
  void ReleaseReticle();

 private:
  // The survivor under the aim that may be read now, or null.
  NPCSymptomSystem* FindTarget(bool& rayHit);
  void SetStatus(std::string_view text);
  void ShowFillImage(bool shown);

  bool warnedNoQueue_ = false;
  bool reticleHeld_ = false;
};

}  // namespace game
