#pragma once
// The visual scan as the inspecting player does it: it sweeps the ring over the survivor's body row by
// row, from the head down to the hands; when the ring shows a mark on the skin it puts the aim on it
// and holds there, following the body's small movements, until the scanner says "Recorded" (or "Turn
// Survivor": that mark is for another side). When a side is swept it asks for the survivor to be
// turned, and after the fourth side it is done. It sees a mark only where the screen draws one:
// inside the ring, on the half of the body that faces the view.

#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}
namespace game {
class SymptomDecal;
}

namespace app::autoplay {

class InspectionView;

class SymptomSweep {
 public:
  static constexpr int kSides = 4;
  static constexpr double kTurnSettleSeconds = 1.0;  // the turn takes half a second
  static constexpr double kGiveUpSeconds = 7.0;      // on one mark, the fill taking three

  // A new scan of the survivor at the checkpoint.
  void Begin(double now);
  // One frame with the visual scanner in hand: the drag for this frame. False when the view is left
  // alone: a turn is due, or every side has been swept.
  bool Step(const InspectionView& view, double now, engine::Vector2& pixels);
  void OnTurnPressed(double now);

  bool wantsTurn() const { return phase_ == Phase::WantsTurn; }
  bool done() const { return phase_ == Phase::Done; }
  bool begun() const { return phase_ != Phase::Idle; }
  int sidesSwept() const { return sidesSwept_; }
  size_t marksRecorded() const { return recorded_.size(); }

 private:
  enum class Phase { Idle, Settling, Sweeping, Holding, WantsTurn, Done };

  const game::SymptomDecal* SeenMark(const InspectionView& view, const engine::GameObject& survivor);
  bool Hold(const InspectionView& view, double now, engine::Vector2& pixels);
  bool Sweep(const InspectionView& view, const engine::GameObject& survivor, engine::Vector2& pixels);
  void EndSide();
  static bool Listed(const std::vector<const game::SymptomDecal*>& marks, const game::SymptomDecal* mark);

  Phase phase_ = Phase::Idle;
  int sidesSwept_ = 0;
  int waypoint_ = 0;
  double settleUntil_ = 0.0;
  const game::SymptomDecal* holding_ = nullptr;
  double holdingSince_ = 0.0;
  double onItSince_ = 0.0;
  int nudge_ = 0;
  bool sawFilling_ = false;
  std::vector<const game::SymptomDecal*> recorded_;   // this visit
  std::vector<const game::SymptomDecal*> otherSide_;  // this side: the scanner asked for a turn
  std::vector<game::SymptomDecal*> marks_;            // storage for the marks drawn on the body
};

}  // namespace app::autoplay
