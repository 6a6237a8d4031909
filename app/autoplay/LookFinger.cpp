/*
 * Turns requested view movement into one finger's down, move and up calls. Drag is called once a
 * frame and keeps the finger within reach of its resting place; Lift may be called at any time.
 */
#include "app/autoplay/LookFinger.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace app::autoplay {

engine::Vector2 LookRestingPlace() {
  constexpr std::array<engine::Vector2, 4> kCandidates{
      engine::Vector2{0.62f, 0.62f}, {0.7f, 0.45f}, {0.38f, 0.62f}, {0.5f, 0.75f}};
  const engine::Vector2 screen{static_cast<float>(engine::Screen::width()),
                               static_cast<float>(engine::Screen::height())};
  const engine::ui::EventSystem* events = engine::ui::EventSystem::current();
  for (const engine::Vector2& candidate : kCandidates) {
    const engine::Vector2 point = candidate * screen;
    // Without an event system the first candidate is taken; on a 1920 by 1080 screen that is
    // (1190.4, 669.6).
    if (events == nullptr || engine::ui::FindPointerHandler(events->Raycast(point)) == nullptr) return point;
  }
  return kCandidates.front() * screen;
}

void LookFinger::Drag(const engine::Vector2& pixels) {
  if (!down_) {
    // The frame that puts the finger down drops its requested pixels.
    rest_ = at_ = LookRestingPlace();
    fingers_.Down(kFinger, at_);
    down_ = true;
    return;
  }
  const engine::Vector2 step{std::clamp(pixels.x, -kMostPixelsPerFrame, kMostPixelsPerFrame),
                             std::clamp(pixels.y, -kMostPixelsPerFrame, kMostPixelsPerFrame)};
  if (step.x == 0.0f && step.y == 0.0f) return;  // resting: the touch stays where it is
  const engine::Vector2 next = at_ + step;
  // Reach is measured from the resting place, and the step that would pass it is not made.
  if (glm::length(next - rest_) > kReachPixels) {
    Lift();  // down at the resting place again next frame
    return;
  }
  at_ = next;
  fingers_.Move(kFinger, at_);
  ++movedFrames_;
}

void LookFinger::Lift() {
  if (!down_) return;
  fingers_.Up(kFinger, at_);
  down_ = false;
}

}  // namespace app::autoplay
