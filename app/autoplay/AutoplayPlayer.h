#pragma once
// The built-in player's hands and eyes. Each frame, after the components have updated, it looks at
// the screen through the interface model (the visible, usable controls on screen and world-space
// canvases, each at its screen position) and presses one by putting a finger down on it and lifting
// it the next frame where the control is then, so the event system clicks it as it would a
// person's tap. It never calls a handler itself.
//
// A drag on the world the policy asks for turns the view (the look finger, LookFinger.h); while it
// lasts the hand presses nothing. Which control: what the policy chooses; else a tap in the world the policy asks for
// (a backpack item); else a control asked for by name or label; else a continue-like control ("Continue", "Close",
// "Skip", "No thanks", ...), so every screen is carried on.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay/AutoplayPolicy.h"
#include "app/autoplay/Fingers.h"
#include "app/autoplay/LookFinger.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Handles.h"
#include "engine/ui/Button.h"

namespace app::autoplay {

class AutoplayPlayer : public engine::EngineSystem {
 public:
  AutoplayPlayer(std::unique_ptr<AutoplayPolicy> policy, std::unique_ptr<Fingers> fingers);

  void OnAfterUpdate(float deltaTime) override;

  // The controls a finger could press now, in draw order (front-most last). Valid until the next call.
  const std::vector<Control>& FindControls();
  // Presses the first shown control whose name or label is `nameOrLabel` (ignoring case) as soon as
  // one is shown, before the continue rule.
  void PressWhenShown(std::string nameOrLabel);
  // How long the hand waits after a tap, or after a look that found nothing to press, before it
  // looks again: a person's reaction, in real seconds (0.1 by default; 0 looks every free frame).
  void SetReactionSeconds(float seconds) { reactionSeconds_ = seconds; }
  // Whether the continue rule presses continue-like controls (on by default).
  void SetPressesContinue(bool pressesContinue) { pressesContinue_ = pressesContinue; }

  AutoplayPolicy& policy() { return *policy_; }
  const LookFinger& lookFinger() const { return look_; }
  // Taps completed (finger lifted) so far.
  uint64_t tapCount() const { return tapCount_; }

 private:
  const Control* ChooseControl();
  const Control* FindByNameOrLabel(std::string_view nameOrLabel) const;
  const Control* FindContinueLike() const;
  void PutFingerDown(const Control& control);
  void PutFingerDown(const engine::Vector2& screen);
  void LiftFinger();

  std::unique_ptr<AutoplayPolicy> policy_;
  std::unique_ptr<Fingers> fingers_;
  LookFinger look_;
  std::vector<Control> controls_;
  std::vector<std::string> asked_;
  bool pressesContinue_ = true;
  bool fingerDown_ = false;
  bool restNextFrame_ = false;
  float reactionSeconds_ = 0.1f;
  double nextLookAt_ = 0.0;
  engine::Ref<engine::ui::Button> pressing_;
  engine::Vector2 fingerPosition_{0.0f};
  uint64_t tapCount_ = 0;
};

}  // namespace app::autoplay
