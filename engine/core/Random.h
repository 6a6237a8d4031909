#pragma once
// The shared random generator. A float in [a, b] includes both ends, an integer in [a, b)
// excludes b, a value is in [0, 1]. Tests queue exact results for the next draws.

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class RandomGenerator {
 public:
  explicit RandomGenerator(uint32_t seed = 1) : engine_(seed) {}

  void Seed(uint32_t seed) { engine_.seed(seed); }

  float Value();
  float Range(float min, float max);
  // An integer in [min, max); min when the range is empty.
  int Range(int min, int max);
  Vector3 InsideUnitSphere();

  // The next draws return these results as they stand, oldest first (an integer draw truncates).
  void Queue(double result) { queued_.push_back(result); }
  size_t queuedCount() const { return queued_.size() - queuedHead_; }
  void ClearQueue();

  // A raw draw of the generator as a unit value; the smallest and largest draws give 0 and 1.
  static double UnitFromRaw(uint32_t raw);
  // A unit value onto [min, max].
  static float Scale(double unit, float min, float max);

 private:
  bool PopQueued(double& result);

  std::mt19937 engine_;
  std::vector<double> queued_;
  size_t queuedHead_ = 0;
};

// The current engine's generator, for game code.
namespace Random {
float value();
float Range(float min, float max);
int Range(int min, int max);
Vector3 insideUnitSphere();
}  // namespace Random

}  // namespace engine
