#include "app/autoplay/SymptomSweep.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/autoplay/Aim.h"
#include "app/autoplay/InspectionView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/survivors/SymptomDecal.h"

namespace app::autoplay {
namespace {

// Where on a body of scale 1 the marks can be: from the crown down to the hanging hands, an arm's
// width either side.
constexpr float kTopMetres = 1.82f;
constexpr float kBottomMetres = 0.68f;
constexpr float kHalfWidthMetres = 0.42f;
constexpr float kRowOverlap = 1.4f;           // rows this many ring radii apart, so the ring's swathes overlap
constexpr float kOnWaypointDegrees = 0.6f;    // the aim this close to a row's end goes on to the next
constexpr float kSweepGain = 0.6f;            // of the remaining turn per frame while sweeping
constexpr float kHoldGain = 0.5f;             // and while holding on a mark
constexpr float kMostDegreesPerFrame = 3.5f;  // within what the look finger slides in a frame
constexpr float kOnMarkDegrees = 0.2f;        // the aim this close to a mark's middle is on it
constexpr double kSettledSeconds = 0.15;
// Where the aim tries on a mark: its middle, then a little to each side of it.
constexpr std::array<engine::Vector2, 5> kNudges{
    engine::Vector2{0.0f, 0.0f}, {1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}};
constexpr float kNudgeMetres = 0.012f;
constexpr double kNudgeSeconds = 0.4;

bool StartsWith(std::string_view text, std::string_view word) { return text.substr(0, word.size()) == word; }

}  // namespace

void SymptomSweep::Begin(double now) {
  phase_ = Phase::Settling;
  settleUntil_ = now + 0.2;
  sidesSwept_ = 0;
  waypoint_ = 0;
  holding_ = nullptr;
  recorded_.clear();
  otherSide_.clear();
}

bool SymptomSweep::Step(const InspectionView& view, double now, engine::Vector2& pixels) {
  pixels = {0.0f, 0.0f};
  engine::GameObject* survivor = view.survivor();
  if (survivor == nullptr || view.eye() == nullptr || phase_ == Phase::Idle || phase_ == Phase::WantsTurn ||
      phase_ == Phase::Done) {
    return false;
  }
  if (phase_ == Phase::Settling) {
    if (now < settleUntil_) return true;  // the finger rests while the survivor turns
    phase_ = Phase::Sweeping;
  }
  if (phase_ == Phase::Sweeping) {
    if (const game::SymptomDecal* mark = SeenMark(view, *survivor)) {
      phase_ = Phase::Holding;
      holding_ = mark;
      holdingSince_ = onItSince_ = now;
      sawFilling_ = false;
      nudge_ = 0;
    }
  }
  if (phase_ == Phase::Holding) return Hold(view, now, pixels);
  return Sweep(view, *survivor, pixels);
}

void SymptomSweep::OnTurnPressed(double now) {
  if (phase_ != Phase::WantsTurn) return;
  phase_ = Phase::Settling;
  settleUntil_ = now + kTurnSettleSeconds;
  waypoint_ = 0;
  otherSide_.clear();
}

// The nearest mark the ring shows that is neither recorded nor waiting for another side.
const game::SymptomDecal* SymptomSweep::SeenMark(const InspectionView& view, const engine::GameObject& survivor) {
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return nullptr;
  const float ring = view.ringRadiusPixels();
  const engine::Vector2 centre{0.5f * static_cast<float>(engine::Screen::width()),
                               0.5f * static_cast<float>(engine::Screen::height())};
  const engine::Vector3 body = survivor.transform().position();
  engine::Vector3 towardsView = view.eye()->position() - body;
  towardsView.y = 0.0f;
  marks_.clear();
  survivor.GetComponentsInChildren(marks_);
  const game::SymptomDecal* nearest = nullptr;
  float nearestPixels = ring;
  for (const game::SymptomDecal* mark : marks_) {
    if (Listed(recorded_, mark) || Listed(otherSide_, mark)) continue;
    const engine::Vector3 at = mark->transform().position();
    engine::Vector3 out = at - body;
    out.y = 0.0f;
    if (glm::dot(out, towardsView) <= 0.0f) continue;  // on the far half of the body
    const engine::Vector3 screen = camera->WorldToScreenPoint(at);
    if (screen.z <= 0.0f) continue;
    const float pixels = glm::length(engine::Vector2(screen.x, screen.y) - centre);
    if (pixels < nearestPixels) {
      nearest = mark;
      nearestPixels = pixels;
    }
  }
  return nearest;
}

bool SymptomSweep::Hold(const InspectionView& view, double now, engine::Vector2& pixels) {
  const engine::Transform& eye = *view.eye();
  const engine::Vector2 nudge = kNudges[static_cast<size_t>(nudge_)];
  const engine::Vector3 aimAt =
      holding_->transform().position() + (eye.right() * nudge.x + eye.up() * nudge.y) * kNudgeMetres;
  const engine::Vector2 turn = TurnTowards(eye, aimAt);
  pixels = DragFor(turn, view.look(), kHoldGain, kMostDegreesPerFrame);
  // The alert speaks of the mark under the aim: until the aim has settled on this one it may still
  // show what the last one said.
  const bool onIt = std::max(std::fabs(turn.x), std::fabs(turn.y)) < kOnMarkDegrees;
  if (!onIt) onItSince_ = now;
  const bool settled = now - onItSince_ >= kSettledSeconds;
  const std::string_view status = view.symptomStatus();
  if (settled && (StartsWith(status, "Hold") || StartsWith(status, "Scanning"))) sawFilling_ = true;
  bool recorded = settled && sawFilling_ && StartsWith(status, "Recorded");
  if (settled && !sawFilling_ && StartsWith(status, "Recorded") && now - onItSince_ > kNudgeSeconds) {
    // "Recorded" without a fill: another mark, recorded already, lies over this one under the aim,
    // or this one was recorded before. The aim tries a little beside the middle; when every try
    // says the same, it was recorded before.
    if (nudge_ + 1 < static_cast<int>(kNudges.size())) {
      ++nudge_;
      onItSince_ = now;
      return true;
    }
    recorded = true;
  }
  if (recorded) {
    recorded_.push_back(holding_);
  } else if (settled && StartsWith(status, "Turn Survivor")) {
    otherSide_.push_back(holding_);
  } else if (now - holdingSince_ > kGiveUpSeconds) {
    otherSide_.push_back(holding_);  // the aim never settled on it; left for another side
  } else {
    return true;
  }
  holding_ = nullptr;
  phase_ = Phase::Sweeping;
  pixels = {0.0f, 0.0f};
  return true;
}

// Along the rows over the body: each row from one side to the other, the next row back.
bool SymptomSweep::Sweep(const InspectionView& view, const engine::GameObject& survivor, engine::Vector2& pixels) {
  const engine::Transform& eye = *view.eye();
  const engine::Transform& body = survivor.transform();
  const float scale = body.lossyScale().y;
  engine::Vector3 towardsView = eye.position() - body.position();
  towardsView.y = 0.0f;
  const float distance = std::max(glm::length(towardsView), 0.3f);
  const engine::Vector3 across = glm::normalize(glm::cross(engine::Vector3(0.0f, 1.0f, 0.0f), towardsView));

  const engine::Camera* camera = engine::Camera::main();
  const float halfHeight = 0.5f * static_cast<float>(std::max(engine::Screen::height(), 1));
  const float fieldOfView = camera ? camera->fieldOfView : 60.0f;
  const float ringMetres =
      distance * (std::max(view.ringRadiusPixels(), 8.0f) / halfHeight) * std::tan(glm::radians(0.5f * fieldOfView));
  const float span = (kTopMetres - kBottomMetres) * scale;
  const int rows = std::max(2, static_cast<int>(std::ceil(span / (kRowOverlap * ringMetres))) + 1);

  const int row = waypoint_ / 2;
  if (row >= rows) {
    EndSide();
    return false;
  }
  const float leftToRight = (row % 2 == 0) == (waypoint_ % 2 == 0) ? -1.0f : 1.0f;
  const float height = (kTopMetres * scale) - span * static_cast<float>(row) / static_cast<float>(rows - 1);
  const engine::Vector3 target =
      body.position() + engine::Vector3(0.0f, height, 0.0f) + across * (kHalfWidthMetres * scale * leftToRight);
  const engine::Vector2 turn = TurnTowards(eye, target);
  if (std::max(std::fabs(turn.x), std::fabs(turn.y)) < kOnWaypointDegrees) ++waypoint_;
  // Slow enough that a mark cannot cross the ring between two frames.
  const float ringDegrees = glm::degrees(std::atan2(ringMetres, distance));
  pixels = DragFor(turn, view.look(), kSweepGain, std::min(kMostDegreesPerFrame, 0.8f * ringDegrees));
  return true;
}

void SymptomSweep::EndSide() {
  ++sidesSwept_;
  phase_ = sidesSwept_ >= kSides ? Phase::Done : Phase::WantsTurn;
}

bool SymptomSweep::Listed(const std::vector<const game::SymptomDecal*>& marks, const game::SymptomDecal* mark) {
  return std::find(marks.begin(), marks.end(), mark) != marks.end();
}

}  // namespace app::autoplay
