#pragma once
// What the autoplay player sees on the screen each frame, and the choice of which control to press.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "app/Options.h"
#include "engine/core/Math.h"

namespace engine::ui {
class Button;
}

namespace app::autoplay {

// A control a finger could press now: visible, usable and the topmost element at `screenPosition`.
struct Control {
  engine::ui::Button* button = nullptr;
  engine::Vector2 screenPosition{0.0f};  // pixels from the bottom-left, the centre of the control
  std::string_view name;                 // the control's object name
  std::string_view label;                // the text drawn on it, or empty
};

// Decides which control to press next. The player asks it every frame it has a free hand; when it
// names none, the player presses a continue-like control if one is shown.
class AutoplayPolicy {
 public:
  virtual ~AutoplayPolicy() = default;
  virtual std::string_view name() const = 0;
  // One of `controls`, or nullptr to leave the frame to a tap in the world or the continue rule.
  virtual const Control* Choose(std::span<const Control> controls) = 0;
  // When no control was chosen: a tap on something in the world (a backpack item), at `screen`
  // (pixels from the bottom-left). False taps nothing.
  virtual bool ChooseWorldTap(engine::Vector2& /*screen*/) { return false; }
  // Asked every frame the hand is not tapping, before any control is chosen: the drag that turns the
  // view, as `pixels` the look finger slides this frame (right and up positive; zero rests the finger,
  // holding the aim). True keeps the finger on the world and leaves the controls alone this frame;
  // false lifts it.
  virtual bool ChooseLook(engine::Vector2& /*pixels*/) { return false; }
};

// The policy of that kind: `oracle`, `random` and `wrong` play the checkpoint's scanning run
// (CheckpointPolicies.h); `inspect` plays it with the scanners and decides from what they show
// (InspectPolicy.h).
std::unique_ptr<AutoplayPolicy> MakePolicy(AutoplayPolicyKind kind);

}  // namespace app::autoplay
