#pragma once
// Shaping for synthesised sounds: filters, distortion, echo, an ADSR envelope and levels. With the
// makers of Synthesis.h these make the game's effects, and they colour synthesised speech (a radio
// is band-passed and a little distorted, a loudspeaker band-passed with a short echo).
//
// Every operation works in place on mono samples at `sampleRate`; nonsense settings (a cutoff of 0
// or less, at or above half the sample rate, a negative time) leave the samples as they are.

#include <span>
#include <vector>

#include "engine/audio/Synthesis.h"

namespace engine::Synth {

// Second-order (12 dB per octave) filters.
void LowPass(std::span<float> samples, float cutoffHz, int sampleRate = kSampleRate);
void HighPass(std::span<float> samples, float cutoffHz, int sampleRate = kSampleRate);
// Keeps the band between `lowHz` and `highHz`: a high pass at `lowHz`, then a low pass at `highHz`.
void BandPass(std::span<float> samples, float lowHz, float highHz, int sampleRate = kSampleRate);

// Soft clipping: tanh(drive × x) scaled so that full scale stays full scale. A drive of 0 or less
// does nothing; more drive, more grit.
void Distort(std::span<float> samples, float drive);

// Adds `repeats` copies of the sound, each `delaySeconds` after the last and `gain` times as loud;
// the samples grow by the echo's tail.
void AddEcho(std::vector<float>& samples, float delaySeconds, float gain, int repeats, int sampleRate = kSampleRate);

// Attack to full level, decay to `sustainLevel`, hold, and release to 0 over the last
// `releaseSeconds`. Stages that do not fit are shortened, the release first kept.
void ApplyAdsr(std::span<float> samples, float attackSeconds, float decaySeconds, float sustainLevel,
               float releaseSeconds, int sampleRate = kSampleRate);

float Peak(std::span<const float> samples);
float Rms(std::span<const float> samples);
// Scales so that the loudest sample is `peak` (a silent sound stays silent).
void Normalize(std::span<float> samples, float peak);

}  // namespace engine::Synth
