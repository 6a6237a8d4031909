#pragma once
// Game time: the frame's scaled and unscaled steps, the clocks, the time scale and the fixed step.

#include <cstdint>

namespace engine {

class TimeState {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr int kMaxFixedStepsPerFrame = 8;
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;  // a long stall counts as this much game time

  // Advances the clocks by one frame of `unscaledDelta` real seconds.
  void BeginFrame(float unscaledDelta);
  // Takes one fixed step from the accumulator when one is due; false when none is left this frame.
  bool TakeFixedStep();
  void EndFixedSteps() { inFixedStep_ = false; }

  // Inside a fixed update the frame step reads as the fixed step, as physics code expects.
  float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime * (timeScale_ > 0 ? 1.0f : 0.0f) : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  double fixedTime() const { return fixedTime_; }
  float timeScale() const { return timeScale_; }
  // Below 0 reads as 0; a scale that is not finite is refused with a warning (it would spoil the clocks for good).
  void SetTimeScale(float scale);
  uint64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }

 private:
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedTime_ = 0.0;
  double fixedAccumulator_ = 0.0;
  float timeScale_ = 1.0f;
  uint64_t frameCount_ = 0;
  int fixedStepsThisFrame_ = 0;
  bool inFixedStep_ = false;
};

// The current engine's time, for game code.
namespace Time {
float deltaTime();
float unscaledDeltaTime();
float time();
float unscaledTime();
float timeScale();
void SetTimeScale(float scale);
float fixedDeltaTime();
uint64_t frameCount();
}  // namespace Time

}  // namespace engine
