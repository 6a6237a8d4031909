#pragma once
// Whether a looping sound clicks where its end joins its start: the jump from the last sample to
// the first, against the jumps between neighbouring samples inside the sound.

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace sound_tests {

inline float SeamJump(std::span<const float> samples) { return std::fabs(samples.front() - samples.back()); }

// The jump between neighbouring samples that 99 % of the sound stays within.
inline float TypicalLargeJump(std::span<const float> samples) {
  std::vector<float> jumps;
  jumps.reserve(samples.size());
  for (size_t i = 1; i < samples.size(); ++i) jumps.push_back(std::fabs(samples[i] - samples[i - 1]));
  const auto at = jumps.begin() + static_cast<std::ptrdiff_t>(jumps.size() * 99 / 100);
  std::nth_element(jumps.begin(), at, jumps.end());
  return *at;
}

}  // namespace sound_tests
