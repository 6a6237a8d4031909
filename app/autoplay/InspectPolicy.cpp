#include "app/autoplay/InspectPolicy.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/autoplay/Aim.h"
#include "app/autoplay/CheckpointPolicies.h"
#include "app/autoplay/InspectionView.h"
#include "app/autoplay/SymptomSweep.h"
#include "app/autoplay/ZoneJudgement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handles.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/inspection/BackpackExamineManager.h"
#include "game/inspection/DistributionManager.h"
#include "game/survivors/HeartController.h"

namespace app::autoplay {
namespace {

constexpr double kReadingGiveUpSeconds = 10.0;  // a reading takes two seconds of aim
constexpr float kAimGain = 0.5f;
constexpr float kMostDegreesPerFrame = 3.5f;
constexpr float kChestMetres = 1.3f;      // where the heart-rate scanner is held without its marker
constexpr float kForeheadMetres = 1.68f;  // and the thermometer
constexpr float kOnMarkerDegrees = 0.3f;
constexpr double kNoLockSeconds = 0.4;
constexpr float kDropStepMetres = 0.04f;
constexpr float kMostDropMetres = 0.4f;

bool StartsWith(std::string_view text, std::string_view word) { return text.substr(0, word.size()) == word; }

// A reading's result replaces "Hold" and "Scanning": "BPM (87)", "(37.5°C)".
bool ShowsReading(std::string_view status) { return StartsWith(status, "BPM (") || StartsWith(status, "("); }

enum class Vital { None, HeartRate, Temperature };

class InspectPolicy : public AutoplayPolicy {
 public:
  std::string_view name() const override { return "inspect"; }

  const Control* Choose(std::span<const Control> controls) override {
    if (const Control* menu = ChooseScanningMode(controls)) return menu;
    if (!view_.Refresh()) return nullptr;
    FollowSurvivor();
    if (const Control* call = FindByName(controls, "NextNPCButton")) return call;
    if (const Control* backpack = FindByName(controls, "BackpackButton")) return backpack;
    if (const Control* item = ChooseInSearch(controls)) return item;
    if (view_.symptomChartOpen()) return ReadChart(controls);
    if (view_.zoneMenuOpen()) return ChooseZone(controls);
    return ChooseTool(controls);
  }

  bool ChooseWorldTap(engine::Vector2& screen) override {
    game::BackpackExamineManager* search = view_.search();
    return search != nullptr && ChooseUndecidedItem(*search, screen);
  }

  bool ChooseLook(engine::Vector2& pixels) override {
    if (!view_.Refresh()) return false;
    FollowSurvivor();
    const double now = engine::Time::time();
    if (view_.visualScannerOut()) return sweep_.Step(view_, now, pixels);
    if (view_.dotReticleOut()) return HoldReading(now, pixels);
    return false;
  }

 private:
  // A new survivor at the window: a new inspection.
  void FollowSurvivor() {
    engine::GameObject* survivor = view_.survivor();
    if (survivor == survivor_.get()) return;
    survivor_ = survivor;
    sweep_ = SymptomSweep{};
    vital_ = Vital::None;
    heartRateGivenUp_ = temperatureGivenUp_ = false;
  }

  // In the backpack search: the back control once everything is decided, else the decision on the
  // item whose panel is open, by its name.
  const Control* ChooseInSearch(std::span<const Control> controls) {
    game::BackpackExamineManager* search = view_.search();
    if (search == nullptr) return nullptr;
    if (const Control* back = FindButton(controls, search->backButton)) return back;
    const std::string_view item = view_.itemName();
    if (item.empty() || search->isPanelBusy) return nullptr;
    engine::ui::Button* decision = IsContraband(item) ? search->disapproveButton : search->approveButton;
    return decision ? FindButton(controls, &decision->gameObject()) : nullptr;
  }

  const Control* ReadChart(std::span<const Control> controls) {
    view_.ReadSymptomChart(chart_);
    return FindByName(controls, "CloseChart");
  }

  // In the zone menu: the zone the record points to, then accept once it is picked.
  const Control* ChooseZone(std::span<const Control> controls) {
    game::DistributionManager* record = view_.record();
    if (record == nullptr || record->MainButtons.size() < 3) return nullptr;
    view_.ReadRecordedSymptoms(recorded_);
    const int zone = JudgeZone(chart_, recorded_, view_.heartRateBand(), view_.temperatureBand());
    const Control* accept = FindButton(controls, record->AcceptButton);
    if (accept != nullptr && record->SelectedId == zone) return accept;
    engine::ui::Button* pick = record->MainButtons[static_cast<size_t>(zone)];
    return pick ? FindButton(controls, &pick->gameObject()) : nullptr;
  }

  // The inspection's tools in turn: the chart once, the visual scanner (and the turn control it asks
  // for), the heart-rate scanner, the thermometer, then the zone choice.
  const Control* ChooseTool(std::span<const Control> controls) {
    const double now = engine::Time::time();
    if (chart_.empty()) {
      if (const Control* chart = FindByName(controls, "SymptomsButton")) return chart;
    }
    if (view_.visualScannerOut() && sweep_.wantsTurn()) {
      const Control* turn = FindByName(controls, "RotateButton");
      if (turn == nullptr) turn = FindByName(controls, "TurnButton");
      if (turn != nullptr) sweep_.OnTurnPressed(now);
      return turn;
    }
    if (!sweep_.done()) {
      if (const Control* visual = FindByName(controls, "ScannerButton")) {
        sweep_.Begin(now);
        return visual;
      }
    }
    if (const Control* heart =
            ChooseReading(controls, "HeartScannerButton", Vital::HeartRate, heartRateGivenUp_, now)) {
      return heart;
    }
    if (const Control* thermometer =
            ChooseReading(controls, "TempScannerButton", Vital::Temperature, temperatureGivenUp_, now)) {
      return thermometer;
    }
    return FindByName(controls, "DistributionButton");
  }

  const Control* ChooseReading(std::span<const Control> controls, std::string_view name, Vital vital, bool givenUp,
                               double now) {
    if (givenUp) return nullptr;
    const Control* tool = FindByName(controls, name);
    if (tool == nullptr) return nullptr;
    if (vital_ != vital) {
      readingSince_ = lockedAt_ = now;
      aimDrop_ = 0.0f;
    }
    vital_ = vital;
    return tool;
  }

  // The heart-rate scanner or the thermometer in hand: the aim on the survivor's marker (the heart, the
  // forehead) until the reading shows. Where the scanner shows nothing with the aim on the marker (the
  // reticle does not lock), the aim goes down the body a little at a time until it does.
  bool HoldReading(double now, engine::Vector2& pixels) {
    if (vital_ == Vital::None) return false;
    const bool heart = vital_ == Vital::HeartRate;
    const std::string_view status = heart ? view_.heartRateStatus() : view_.temperatureStatus();
    if (ShowsReading(status)) return false;
    if (now - readingSince_ > kReadingGiveUpSeconds) {
      (heart ? heartRateGivenUp_ : temperatureGivenUp_) = true;
      vital_ = Vital::None;
      return false;
    }
    const engine::GameObject* survivor = view_.survivor();
    if (survivor == nullptr || view_.eye() == nullptr) return false;
    const engine::Vector3 aimAt = MarkerPoint(*survivor, heart) - engine::Vector3(0.0f, aimDrop_, 0.0f);
    const engine::Vector2 turn = TurnTowards(*view_.eye(), aimAt);
    if (!status.empty()) {
      lockedAt_ = now;
    } else if (std::max(std::fabs(turn.x), std::fabs(turn.y)) < kOnMarkerDegrees && now - lockedAt_ > kNoLockSeconds &&
               aimDrop_ < kMostDropMetres) {
      aimDrop_ += kDropStepMetres;
      lockedAt_ = now;
    }
    pixels = DragFor(turn, view_.look(), kAimGain, kMostDegreesPerFrame);
    return true;
  }

  // The marker the tool shows on the survivor, else where the heart or the forehead is on a body.
  static engine::Vector3 MarkerPoint(const engine::GameObject& survivor, bool heart) {
    const auto* markers = survivor.GetComponent<game::HeartController>();
    const engine::GameObject* marker = markers ? (heart ? markers->Heart : markers->Forehead) : nullptr;
    if (marker && marker->activeInHierarchy()) return marker->transform().position();
    const engine::Transform& body = survivor.transform();
    const float height = (heart ? kChestMetres : kForeheadMetres) * body.lossyScale().y;
    return body.position() + engine::Vector3(0.0f, height, 0.0f);
  }

  InspectionView view_;
  SymptomSweep sweep_;
  std::vector<ChartEntry> chart_;
  std::vector<std::string> recorded_;
  engine::Ref<engine::GameObject> survivor_;
  Vital vital_ = Vital::None;
  double readingSince_ = 0.0;
  double lockedAt_ = 0.0;
  float aimDrop_ = 0.0f;
  bool heartRateGivenUp_ = false;
  bool temperatureGivenUp_ = false;
};

}  // namespace

std::unique_ptr<AutoplayPolicy> MakeInspectPolicy() { return std::make_unique<InspectPolicy>(); }

}  // namespace app::autoplay
