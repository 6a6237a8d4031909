#include "engine/camera/CameraNoise.h"

#include <cmath>

namespace engine {
namespace {

uint32_t Mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// A gradient in [-1, 1] for one lattice point of one channel.
float Gradient(uint32_t seed, int channel, int64_t lattice) {
  const uint32_t h =
      Mix(seed ^ Mix(static_cast<uint32_t>(channel) * 0x9e3779b9U ^ Mix(static_cast<uint32_t>(lattice))));
  return static_cast<float>(h) / 2147483647.5f - 1.0f;
}

// One-dimensional gradient noise: smooth, zero at every lattice point, within [-1, 1].
float GradientNoise(uint32_t seed, int channel, double t) {
  const double floor = std::floor(t);
  const auto lattice = static_cast<int64_t>(floor);
  const auto f = static_cast<float>(t - floor);
  const float fade = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
  const float a = Gradient(seed, channel, lattice) * f;
  const float b = Gradient(seed, channel, lattice + 1) * (f - 1.0f);
  return 2.0f * (a + (b - a) * fade);
}

}  // namespace

void CameraNoise::Advance(float deltaTime) { time_ += static_cast<double>(deltaTime * frequency * frequencyGain); }

float CameraNoise::Channel(int channel) const {
  // Each channel runs its own stretch of the lattice, offset so that no two start in step.
  return GradientNoise(seed, channel, time_ + 0.37 * channel);
}

Vector3 CameraNoise::positionOffset() const {
  return Vector3{Channel(0), Channel(1), Channel(2)} * positionAmplitude * amplitudeGain;
}

Vector3 CameraNoise::rotationOffset() const {
  return Vector3{Channel(3), Channel(4), Channel(5)} * rotationAmplitude * amplitudeGain;
}

void CameraNoise::ApplyTo(CameraState& state) const {
  if (amplitudeGain == 0.0f) return;
  state.position += state.rotation * positionOffset();
  state.rotation = state.rotation * QuaternionFromEuler(rotationOffset());
}

}  // namespace engine
