/*
 * Draws numbers from a Mersenne Twister unless results are queued, in which case the oldest queued
 * one is returned instead. Value and both Range methods check the queue first, and
 * InsideUnitSphere draws through Range, so it uses up queued results too. The free functions
 * forward to the current engine's generator and need an engine to be current.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace engine {

bool RandomGenerator::PopQueued(double& result) {
  if (queuedHead_ >= queued_.size()) return false;
  result = queued_[queuedHead_++];
  // Taking the last result empties the list, so used entries do not pile up.
  if (queuedHead_ == queued_.size()) ClearQueue();
  return true;
}

void RandomGenerator::ClearQueue() {
  queued_.clear();
  queuedHead_ = 0;
}

double RandomGenerator::UnitFromRaw(uint32_t raw) {
  // Dividing by the largest draw makes both 0 and 1 reachable.
  return static_cast<double>(raw - std::mt19937::min()) /
         static_cast<double>(std::mt19937::max() - std::mt19937::min());
}

float RandomGenerator::Scale(double unit, float min, float max) {
  // Works in double until the end: a unit of 0.25 on [2, 6] gives 2 + 4 * 0.25 = 3.
  return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

float RandomGenerator::Value() {
  double queued = 0.0;
  if (PopQueued(queued)) return static_cast<float>(queued);
  return static_cast<float>(UnitFromRaw(static_cast<uint32_t>(engine_())));
}

float RandomGenerator::Range(float min, float max) {
  double queued = 0.0;
  // A queued result is neither scaled nor clamped: 7 comes back as 7 even from Range(0, 1).
  if (PopQueued(queued)) return static_cast<float>(queued);
  return Scale(UnitFromRaw(static_cast<uint32_t>(engine_())), min, max);
}

int RandomGenerator::Range(int min, int max) {
  double queued = 0.0;
  if (PopQueued(queued)) return static_cast<int>(queued);
  // The distribution needs min <= max - 1. An empty range returns without a draw, so the
  // generator's sequence does not advance.
  if (max <= min) return min;
  std::uniform_int_distribution<int> distribution(min, max - 1);
  return distribution(engine_);
}

Vector3 RandomGenerator::InsideUnitSphere() {
  for (;;) {
    // Picks points in the enclosing cube until one falls inside the sphere, which keeps the spread
    // even. Each try takes three draws, in the order x, y, z.
    const Vector3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(point, point) <= 1.0f) return point;
  }
}

namespace Random {
float value() { return Engine::Current().random().Value(); }
float Range(float min, float max) { return Engine::Current().random().Range(min, max); }
int Range(int min, int max) { return Engine::Current().random().Range(min, max); }
Vector3 insideUnitSphere() { return Engine::Current().random().InsideUnitSphere(); }
}  // namespace Random

}  // namespace engine
