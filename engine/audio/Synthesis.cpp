/*
 * Makes tones, noise and frequency slides at a steady level, then fades, decays and mixes them.
 * Each maker first sizes its buffer through SampleCount; a useless length or rate gives an empty
 * buffer, so the loops that divide by the rate never run. Tone and Chirp work out the phase afresh
 * from the sample index, while Glide carries it from sample to sample. No state outlives a call,
 * so the same arguments give the same sound.
 */
#include "engine/audio/Synthesis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::Synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The negated comparison also turns a NaN length into 0 samples.
size_t SampleCount(float seconds, int sampleRate) {
  if (!(seconds > 0.0f) || sampleRate <= 0) return 0;
  return static_cast<size_t>(std::lround(static_cast<double>(seconds) * sampleRate));
}

// One period of the waveform at `phase` in [0, 1).
float WaveAt(Waveform waveform, double phase) {
  // Sine starts at 0, but square starts at 1 and triangle and saw at -1, so those begin with a
  // step unless a fade-in follows. Triangle passes -1, 0, 1, 0 at phases 0, 0.25, 0.5 and 0.75.
  switch (waveform) {
    case Waveform::Sine:
      return static_cast<float>(std::sin(kTwoPi * phase));
    case Waveform::Square:
      return phase < 0.5 ? 1.0f : -1.0f;
    case Waveform::Triangle:
      return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    case Waveform::Saw:
      return static_cast<float>(2.0 * phase - 1.0);
  }
  return 0.0f;
}

}  // namespace

std::vector<float> Tone(float frequency, float seconds, float amplitude, Waveform waveform, int sampleRate) {
  std::vector<float> samples(SampleCount(seconds, sampleRate));
  for (size_t i = 0; i < samples.size(); ++i) {
    const double cycles = static_cast<double>(frequency) * static_cast<double>(i) / sampleRate;
    // Subtracting the floor keeps the phase in [0, 1) for negative frequencies as well: -0.25
    // cycles becomes 0.75.
    samples[i] = amplitude * WaveAt(waveform, cycles - std::floor(cycles));
  }
  return samples;
}

std::vector<float> Noise(float seconds, float amplitude, uint32_t seed, int sampleRate) {
  std::vector<float> samples(SampleCount(seconds, sampleRate));
  // Seeds 0 and 1 therefore give the same noise.
  uint32_t state = seed == 0 ? 1u : seed;  // xorshift never leaves 0
  for (float& sample : samples) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The state runs from 1 to 4294967295, which this maps to just above -1 up to 1 before
    // scaling.
    sample = amplitude * static_cast<float>(static_cast<double>(state) / 2147483647.5 - 1.0);
  }
  return samples;
}

std::vector<float> Chirp(float startFrequency, float endFrequency, float seconds, float amplitude, int sampleRate) {
  std::vector<float> samples(SampleCount(seconds, sampleRate));
  const double duration = seconds > 0.0f ? seconds : 1.0;
  // A slide from 200 to 600 Hz in 2 s sweeps 200 Hz per second; by its end the phase is 200 × 2 +
  // 0.5 × 200 × 4 = 800 cycles, the average 400 Hz held for 2 s.
  const double sweep = (static_cast<double>(endFrequency) - startFrequency) / duration;  // hertz per second
  for (size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    // The phase is the integral of the frequency, so the sweep has no clicks.
    samples[i] = amplitude * static_cast<float>(std::sin(kTwoPi * (startFrequency * t + 0.5 * sweep * t * t)));
  }
  return samples;
}

std::vector<float> Glide(float startFrequency, float endFrequency, float seconds, float amplitude, Waveform waveform,
                         float vibratoRate, float vibratoDepth, int sampleRate) {
  std::vector<float> samples(SampleCount(seconds, sampleRate));
  const double count = static_cast<double>(std::max<size_t>(samples.size(), 1));
  double phase = 0.0;  // accumulated, so the frequency can change without a jump
  for (size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    // The fraction stops one step short of 1, so the last sample's slide is just short of
    // `endFrequency`.
    const double slide = startFrequency + (static_cast<double>(endFrequency) - startFrequency) * (i / count);
    const double frequency = slide + vibratoDepth * std::sin(kTwoPi * vibratoRate * t);
    samples[i] = amplitude * WaveAt(waveform, phase);
    phase += frequency / sampleRate;
    // Wrapping with floor also holds when vibrato pushes the frequency below 0 and the phase runs
    // backwards.
    phase -= std::floor(phase);
  }
  return samples;
}

// The fades are not shortened to fit; where they overlap, the smaller gain wins. Five samples with
// both fades 4 samples long get 0, 0.25, 0.5, 0.25 and 0.
void ApplyEnvelope(std::vector<float>& samples, float attackSeconds, float releaseSeconds, int sampleRate) {
  const size_t attack = SampleCount(attackSeconds, sampleRate);
  const size_t release = SampleCount(releaseSeconds, sampleRate);
  const size_t count = samples.size();
  for (size_t i = 0; i < count; ++i) {
    float gain = 1.0f;
    if (i < attack) gain = static_cast<float>(i) / static_cast<float>(attack);
    const size_t fromEnd = count - 1 - i;
    if (fromEnd < release) gain = std::min(gain, static_cast<float>(fromEnd) / static_cast<float>(release));
    samples[i] *= gain;
  }
}

void ApplyDecay(std::vector<float>& samples, float halfLifeSeconds, int sampleRate) {
  if (!(halfLifeSeconds > 0.0f) || sampleRate <= 0) return;
  // A half-life of 0.5 s at 22050 Hz spans 11025 samples, so this factor multiplied 11025 times
  // gives one half.
  const double perSample = std::exp2(-1.0 / (static_cast<double>(halfLifeSeconds) * sampleRate));
  double gain = 1.0;
  for (float& sample : samples) {
    sample = static_cast<float>(sample * gain);
    gain *= perSample;
  }
}

// Sums are not clipped, so loud parts can add up beyond 1; a shorter `other` leaves the tail of
// `into` as it was.
void MixInto(std::vector<float>& into, std::span<const float> other, float gain) {
  if (into.size() < other.size()) into.resize(other.size(), 0.0f);
  for (size_t i = 0; i < other.size(); ++i) into[i] += gain * other[i];
}

}  // namespace engine::Synth
