#pragma once
// What the inspecting player sees of the checkpoint: the survivor standing at the window, the tool in
// hand and its reticle, the scanners' status texts, the record's panels and band words, the symptom
// chart's entries, the backpack item's name. It reads the widgets the screen draws (a text counts only
// while it is shown) and never the survivor's hidden state. The scene's components are found once
// and kept while they live.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handles.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {
class BackpackExamineManager;
class DistributionManager;
class FPSLookTouch;
class GameManager;
class NPCQueueManager;
class ScanToolManager;
class ScannerMaskController;
class VitalSignScanner;
}  // namespace game

namespace app::autoplay {

// One line of the symptom chart: a symptom's name and the words under it.
struct ChartEntry {
  std::string name;
  std::string pointsTo;
};

class InspectionView {
 public:
  // Finds the scene's components when they are not known yet; false while there is no run.
  bool Refresh();

  game::GameManager* run() const { return run_.get(); }
  game::BackpackExamineManager* search() const { return search_.get(); }
  game::DistributionManager* record() const { return record_.get(); }
  game::ScannerMaskController* visualScanner() const { return visual_.get(); }

  // The survivor standing at the checkpoint window, or nullptr.
  engine::GameObject* survivor() const;
  // Where the aim starts from (the view's centre), and the drag look that turns it.
  const engine::Transform* eye() const;
  const game::FPSLookTouch* look() const;

  bool visualScannerOut() const;  // the ring reticle is shown
  bool dotReticleOut() const;     // the heart-rate or temperature scanner is in hand
  // The scan ring's radius on the screen, in pixels.
  float ringRadiusPixels() const;
  // The visual scanner's alert ("Hold", "Scanning", "Recorded", "Turn Survivor"); empty when hidden.
  std::string_view symptomStatus() const;
  std::string_view heartRateStatus() const;
  std::string_view temperatureStatus() const;

  bool symptomChartOpen() const;
  // The chart's entries while it is open; `out` is replaced.
  void ReadSymptomChart(std::vector<ChartEntry>& out) const;

  bool zoneMenuOpen() const;
  // The names on the record's shown symptom panels; `out` is replaced.
  void ReadRecordedSymptoms(std::vector<std::string>& out) const;
  std::string_view heartRateBand() const;
  std::string_view temperatureBand() const;

  // The name on the backpack item's decision panel while it is shown; empty otherwise.
  std::string_view itemName() const;

 private:
  engine::Ref<game::GameManager> run_;
  engine::Ref<game::NPCQueueManager> line_;
  engine::Ref<game::ScanToolManager> tools_;
  engine::Ref<game::ScannerMaskController> visual_;
  engine::Ref<game::VitalSignScanner> heartRate_;
  engine::Ref<game::VitalSignScanner> temperature_;
  engine::Ref<game::DistributionManager> record_;
  engine::Ref<game::BackpackExamineManager> search_;
};

}  // namespace app::autoplay
