/*
 * Shapes mono sounds in place with second-order filters, soft clipping, echo, an ADSR envelope and
 * level scaling. The three filter functions share one path: the cutoff is checked, Section derives
 * the coefficients and Biquad::Run applies them. Nothing is remembered between calls, so a sound
 * has to be passed whole; filtered in pieces, it would restart from silence at each seam. AddEcho
 * alone changes the length, which is why it takes a vector where the others take spans.
 */
#include "engine/audio/SynthFilters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::Synth {
namespace {

// A NaN cutoff fails both comparisons and is refused too. At 22050 Hz the cutoff must lie below
// 11025 Hz, where sin(omega) and with it the damping would reach 0.
bool UsableCutoff(float cutoffHz, int sampleRate) {
  return sampleRate > 0 && cutoffHz > 0.0f && cutoffHz < 0.5f * static_cast<float>(sampleRate);
}

// A biquad section in direct form I, coefficients normalised by a0.
struct Biquad {
  double b0, b1, b2, a1, a2;

  void Run(std::span<float> samples) const {
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    for (float& sample : samples) {
      const double x0 = sample;
      const double y0 = b0 * x0 + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      // The older value must move first, or x1 would overwrite x2's source; the same goes for y.
      x2 = x1;
      x1 = x0;
      y2 = y1;
      y1 = y0;
      sample = static_cast<float>(y0);
    }
  }
};

// Butterworth-like sections (Q = 1/sqrt 2) after the well-known audio-EQ formulas.
Biquad Section(float cutoffHz, int sampleRate, bool highPass) {
  const double omega = 2.0 * std::numbers::pi * cutoffHz / sampleRate;
  const double alpha = std::sin(omega) / std::numbers::sqrt2;
  const double cosine = std::cos(omega);
  const double a0 = 1.0 + alpha;
  // At 0 Hz the low pass has gain 2(1 - cosine) / (2 - 2 cosine) = 1, while the high pass's b
  // terms sum to 0 and remove a constant offset.
  const double side = highPass ? (1.0 + cosine) / 2.0 : (1.0 - cosine) / 2.0;
  const double middle = highPass ? -(1.0 + cosine) : 1.0 - cosine;
  return Biquad{side / a0, middle / a0, side / a0, -2.0 * cosine / a0, (1.0 - alpha) / a0};
}

size_t Samples(float seconds, int sampleRate) {
  if (!(seconds > 0.0f) || sampleRate <= 0) return 0;
  return static_cast<size_t>(std::lround(static_cast<double>(seconds) * sampleRate));
}

}  // namespace

void LowPass(std::span<float> samples, float cutoffHz, int sampleRate) {
  if (UsableCutoff(cutoffHz, sampleRate)) Section(cutoffHz, sampleRate, false).Run(samples);
}

void HighPass(std::span<float> samples, float cutoffHz, int sampleRate) {
  if (UsableCutoff(cutoffHz, sampleRate)) Section(cutoffHz, sampleRate, true).Run(samples);
}

void BandPass(std::span<float> samples, float lowHz, float highHz, int sampleRate) {
  // Each half checks its own cutoff, so when one is unusable the other still runs.
  HighPass(samples, lowHz, sampleRate);
  LowPass(samples, highHz, sampleRate);
}

void Distort(std::span<float> samples, float drive) {
  if (!(drive > 0.0f)) return;
  // With a drive of 2 the scale is 1 / 0.964 = 1.037: an input of 1 stays 1, but 0.5 rises to
  // about 0.79.
  const float scale = 1.0f / std::tanh(drive);
  for (float& sample : samples) sample = scale * std::tanh(drive * sample);
}

void AddEcho(std::vector<float>& samples, float delaySeconds, float gain, int repeats, int sampleRate) {
  const size_t delay = Samples(delaySeconds, sampleRate);
  if (delay == 0 || repeats <= 0 || samples.empty()) return;
  // Each repeat is an echo of the dry sound only, so the level falls by `gain` per repeat.
  const std::vector<float> dry = samples;
  // The last copy ends exactly at the new end: 1000 samples with a delay of 200 and 3 repeats
  // become 1600, the last copy starting at 600.
  samples.resize(dry.size() + delay * static_cast<size_t>(repeats), 0.0f);
  float level = 1.0f;
  for (int repeat = 1; repeat <= repeats; ++repeat) {
    level *= gain;
    const size_t offset = delay * static_cast<size_t>(repeat);
    for (size_t i = 0; i < dry.size(); ++i) samples[offset + i] += level * dry[i];
  }
}

void ApplyAdsr(std::span<float> samples, float attackSeconds, float decaySeconds, float sustainLevel,
               float releaseSeconds, int sampleRate) {
  const size_t count = samples.size();
  // Release takes its share first, then attack, then decay, each capped by what is left, so the
  // subtractions cannot go below 0. For 100 samples, a release of 30, an attack of 80 and a decay
  // of 50 become 30, 70 and 0.
  const size_t release = std::min(Samples(releaseSeconds, sampleRate), count);
  const size_t attack = std::min(Samples(attackSeconds, sampleRate), count - release);
  const size_t decay = std::min(Samples(decaySeconds, sampleRate), count - release - attack);
  const float sustain = std::clamp(sustainLevel, 0.0f, 1.0f);
  // A stage of length 0 is never entered, so neither division can be by 0.
  const auto held = [&](size_t i) {
    if (i < attack) return static_cast<float>(i) / static_cast<float>(attack);
    if (i < attack + decay) return 1.0f + (sustain - 1.0f) * static_cast<float>(i - attack) / static_cast<float>(decay);
    return sustain;
  };
  const size_t releaseStart = count - release;
  // The release falls from wherever the envelope stood when it began.
  const float releaseFrom = held(releaseStart);
  for (size_t i = 0; i < count; ++i) {
    // Counting from count - 1 makes the very last sample 0: a release of 4 samples scales by 3/4,
    // 2/4, 1/4 and 0.
    const float gain =
        i < releaseStart ? held(i) : releaseFrom * static_cast<float>(count - 1 - i) / static_cast<float>(release);
    samples[i] *= gain;
  }
}

float Peak(std::span<const float> samples) {
  float peak = 0.0f;
  for (float sample : samples) peak = std::max(peak, std::fabs(sample));
  return peak;
}

float Rms(std::span<const float> samples) {
  if (samples.empty()) return 0.0f;
  double sum = 0.0;
  for (float sample : samples) sum += static_cast<double>(sample) * sample;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

void Normalize(std::span<float> samples, float peak) {
  const float loudest = Peak(samples);
  // Silent or empty input stops here, before the division by its peak.
  if (loudest <= 0.0f) return;
  const float scale = peak / loudest;
  for (float& sample : samples) sample *= scale;
}

}  // namespace engine::Synth
