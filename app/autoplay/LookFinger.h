#pragma once
// The built-in player's finger on the world, for the drag that turns the view: it goes down at a
// resting place clear of the controls, slides a few pixels each frame as the player asks, rests where
// it is for a hold, and lifts. A finger that has wandered too far from its place lifts and goes down
// at its place again, as a person's thumb does at the edge of its reach.

#include "app/autoplay/Fingers.h"
#include "engine/core/Math.h"

namespace app::autoplay {

class LookFinger {
 public:
  static constexpr int kFinger = 8;
  static constexpr float kMostPixelsPerFrame = 40.0f;
  static constexpr float kReachPixels = 220.0f;

  explicit LookFinger(Fingers& fingers) : fingers_(fingers) {}

  // One frame of the drag: down at the resting place when lifted, else slid by `pixels` (right and up
  // positive, at most kMostPixelsPerFrame each way); zero pixels rests it, which holds the view.
  void Drag(const engine::Vector2& pixels);
  void Lift();

  bool isDown() const { return down_; }
  // Frames in which the finger slid.
  uint64_t movedFrames() const { return movedFrames_; }

 private:
  Fingers& fingers_;
  bool down_ = false;
  engine::Vector2 rest_{0.0f};
  engine::Vector2 at_{0.0f};
  uint64_t movedFrames_ = 0;
};

// Where the look finger rests: the first of a few points right of the middle on which no control
// takes the touch.
engine::Vector2 LookRestingPlace();

}  // namespace app::autoplay
