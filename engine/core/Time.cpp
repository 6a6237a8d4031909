/*
 * Advances the clocks once per frame and splits game time into fixed steps. BeginFrame adds the
 * scaled frame time to an accumulator, and each TakeFixedStep that returns true spends one step of
 * it and sets inFixedStep_, which changes what deltaTime reads. The free functions give game code
 * the current engine's values, with the double clocks narrowed to float.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void TimeState::BeginFrame(float unscaledDelta) {
  unscaledDelta = std::max(unscaledDelta, 0.0f);
  unscaledDeltaTime_ = unscaledDelta;
  // The cap applies before the scale: a 2 s stall at scale 0.5 adds about 0.167 s of game time,
  // while unscaledTime_ gains the full 2 s.
  deltaTime_ = std::min(unscaledDelta, kMaximumDeltaTime) * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += unscaledDelta;
  fixedAccumulator_ += deltaTime_;
  fixedStepsThisFrame_ = 0;
  ++frameCount_;
}

bool TimeState::TakeFixedStep() {
  // A small tolerance keeps 0.02 s frames from skipping a step to rounding.
  constexpr double kTolerance = 1e-7;
  if (fixedStepsThisFrame_ >= kMaxFixedStepsPerFrame) {
    // Drops the backlog beyond one step so slow frames can't pile up work: after 8 steps of a
    // 0.333 s frame, the 0.173 s left becomes 0.02 s.
    fixedAccumulator_ = std::min(fixedAccumulator_, static_cast<double>(kFixedDeltaTime));
    inFixedStep_ = false;
    return false;
  }
  if (fixedAccumulator_ + kTolerance < kFixedDeltaTime) {
    inFixedStep_ = false;
    return false;
  }
  fixedAccumulator_ = std::max(0.0, fixedAccumulator_ - kFixedDeltaTime);
  fixedTime_ += kFixedDeltaTime;
  ++fixedStepsThisFrame_;
  inFixedStep_ = true;
  return true;
}

void TimeState::SetTimeScale(float scale) {
  if (!std::isfinite(scale)) {
    Log::Warning("Time scale {} is not a usable time scale; it stays {}", scale, timeScale_);
    return;
  }
  timeScale_ = scale < 0.0f ? 0.0f : scale;
}

namespace Time {
float deltaTime() { return Engine::Current().time().deltaTime(); }
float unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime(); }
float time() { return static_cast<float>(Engine::Current().time().time()); }
float unscaledTime() { return static_cast<float>(Engine::Current().time().unscaledTime()); }
float timeScale() { return Engine::Current().time().timeScale(); }
void SetTimeScale(float scale) { Engine::Current().time().SetTimeScale(scale); }
float fixedDeltaTime() { return TimeState::kFixedDeltaTime; }
uint64_t frameCount() { return Engine::Current().time().frameCount(); }
}  // namespace Time

}  // namespace engine
