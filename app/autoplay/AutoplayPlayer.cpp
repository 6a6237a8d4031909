#include "app/autoplay/AutoplayPlayer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "engine/ads/AdService.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTraversal.h"

namespace app::autoplay {
namespace {

constexpr int kFinger = 9;  // well clear of the fingers a person at the window uses first

constexpr std::array<std::string_view, 10> kContinueWords = {
    "continue", "close", "skip", "no thanks", "next", "nothanks", "ok", "tap to continue", "got it", "start duty"};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// "ContinueButton", "CloseControl": the word followed by nothing or by a capitalised part.
bool NameStartsWithWord(std::string_view name, std::string_view word) {
  if (name.size() < word.size() || !SameIgnoringCase(name.substr(0, word.size()), word)) return false;
  return name.size() == word.size() || std::isupper(static_cast<unsigned char>(name[word.size()])) != 0;
}

// The label as it reads on screen: rich-text tags ("<b>CONTINUE</b>") are not part of it.
bool LabelReads(std::string_view label, std::string_view word) {
  size_t at = 0;
  for (size_t i = 0; i < label.size(); ++i) {
    if (label[i] == '<') {
      const size_t end = label.find('>', i);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    if (at == word.size() ||
        std::tolower(static_cast<unsigned char>(label[i])) != std::tolower(static_cast<unsigned char>(word[at]))) {
      return false;
    }
    ++at;
  }
  return at == word.size();
}

bool IsContinueLike(const Control& control) {
  return std::any_of(kContinueWords.begin(), kContinueWords.end(), [&](std::string_view word) {
    return LabelReads(control.label, word) || NameStartsWithWord(control.name, word);
  });
}

// Where a point of the canvas shows on the screen; false when it is behind the camera or there is none.
bool ScreenPointOf(const engine::ui::Canvas& canvas, const engine::Vector2& canvasPoint, engine::Vector2& screen) {
  if (canvas.renderMode == engine::ui::RenderMode::ScreenSpace) {
    screen = canvasPoint;
    return true;
  }
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return false;
  const engine::Vector3 projected = camera->WorldToScreenPoint(canvas.CanvasToWorld(canvasPoint));
  if (projected.z <= 0.0f) return false;
  screen = {projected.x, projected.y};
  return true;
}

bool OnScreen(const engine::Vector2& point) {
  return point.x >= 0.0f && point.y >= 0.0f && point.x < static_cast<float>(engine::Screen::width()) &&
         point.y < static_cast<float>(engine::Screen::height());
}

// A rewarded advertisement was asked for to earn its reward: a person watches it to the end before
// closing it, though its close control is there from the start.
bool WatchingForReward() {
  const auto* ads = engine::Engine::Current().GetSystem<engine::ads::AdService>();
  return ads != nullptr && ads->fullScreenShowing() == engine::ads::AdFormat::Rewarded && ads->secondsLeft() > 0.0f;
}

std::string_view LabelOf(const engine::GameObject& object) {
  const auto* text = object.GetComponentInChildren<engine::ui::Text>();
  return text != nullptr ? std::string_view(text->text()) : std::string_view{};
}

}  // namespace

AutoplayPlayer::AutoplayPlayer(std::unique_ptr<AutoplayPolicy> policy, std::unique_ptr<Fingers> fingers)
    : policy_(std::move(policy)), fingers_(std::move(fingers)), look_(*fingers_) {
  controls_.reserve(64);
}

const std::vector<Control>& AutoplayPlayer::FindControls() {
  controls_.clear();
  engine::ui::EventSystem* events = engine::ui::EventSystem::current();
  auto* ui = engine::Engine::HasCurrent() ? engine::Engine::Current().GetSystem<engine::ui::UiSystem>() : nullptr;
  if (events == nullptr || ui == nullptr) return controls_;
  for (engine::ui::Canvas* canvas : ui->canvasesInDrawOrder()) {
    if (!canvas->isActiveAndEnabled()) continue;
    engine::ui::VisitInDrawOrder(*canvas, [&](engine::GameObject& object, const engine::ui::RectPlacement& placement) {
      auto* button = object.GetComponent<engine::ui::Button>();
      if (button == nullptr || !button->IsInteractable()) return;
      const engine::Vector2 centre = placement.InCanvas().center();
      engine::Vector2 screen;
      if (!placement.Shows(centre) || !ScreenPointOf(*canvas, centre, screen) || !OnScreen(screen)) return;
      // Visible to a finger: the tap there would land on this control, not on something over it.
      engine::GameObject* hit = events->Raycast(screen);
      if (hit == nullptr || engine::ui::FindPointerHandler(hit) != button) return;
      controls_.push_back({button, screen, object.name(), LabelOf(object)});
    });
  }
  return controls_;
}

void AutoplayPlayer::PressWhenShown(std::string nameOrLabel) { asked_.push_back(std::move(nameOrLabel)); }

void AutoplayPlayer::OnAfterUpdate(float) {
  if (fingerDown_) {
    LiftFinger();
    return;
  }
  if (restNextFrame_) {  // one frame between taps, so the screen can answer the last one
    restNextFrame_ = false;
    return;
  }
  engine::Vector2 lookPixels{0.0f};
  if (policy_->ChooseLook(lookPixels)) {
    look_.Drag(lookPixels);
    return;
  }
  look_.Lift();
  const double now = engine::Time::unscaledTime();
  if (now < nextLookAt_) return;
  if (WatchingForReward()) {
    nextLookAt_ = now + reactionSeconds_;
    return;
  }
  FindControls();
  engine::Vector2 worldTap;
  if (const Control* chosen = policy_->Choose(controls_)) {
    PutFingerDown(*chosen);
  } else if (policy_->ChooseWorldTap(worldTap)) {
    PutFingerDown(worldTap);
  } else if (const Control* control = ChooseControl()) {
    PutFingerDown(*control);
  } else {
    nextLookAt_ = now + reactionSeconds_;
  }
}

// A control asked for by name, else a continue-like one.
const Control* AutoplayPlayer::ChooseControl() {
  if (controls_.empty()) return nullptr;
  for (auto asked = asked_.begin(); asked != asked_.end(); ++asked) {
    if (const Control* found = FindByNameOrLabel(*asked)) {
      asked_.erase(asked);
      return found;
    }
  }
  return pressesContinue_ ? FindContinueLike() : nullptr;
}

const Control* AutoplayPlayer::FindByNameOrLabel(std::string_view nameOrLabel) const {
  for (const Control& control : controls_) {
    if (SameIgnoringCase(control.name, nameOrLabel) || SameIgnoringCase(control.label, nameOrLabel)) return &control;
  }
  return nullptr;
}

const Control* AutoplayPlayer::FindContinueLike() const {
  // The front-most one: a popup's control before the screen under it.
  for (auto control = controls_.rbegin(); control != controls_.rend(); ++control) {
    if (IsContinueLike(*control)) return &*control;
  }
  return nullptr;
}

void AutoplayPlayer::PutFingerDown(const Control& control) {
  PutFingerDown(control.screenPosition);
  pressing_ = control.button;
}

void AutoplayPlayer::PutFingerDown(const engine::Vector2& screen) {
  pressing_.Reset();
  fingerPosition_ = screen;
  fingers_->Down(kFinger, fingerPosition_);
  fingerDown_ = true;
}

// Lifted where the control is now, so one that moved under the finger is still clicked.
void AutoplayPlayer::LiftFinger() {
  if (engine::ui::Button* button = pressing_.get()) {
    FindControls();
    for (const Control& control : controls_) {
      if (control.button == button) fingerPosition_ = control.screenPosition;
    }
  }
  fingers_->Up(kFinger, fingerPosition_);
  fingerDown_ = false;
  restNextFrame_ = true;
  nextLookAt_ = engine::Time::unscaledTime() + reactionSeconds_;
  pressing_.Reset();
  ++tapCount_;
}

}  // namespace app::autoplay
