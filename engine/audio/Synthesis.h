#pragma once
// Small sound makers, so content can synthesise the game's sounds when the game starts:
// tones, noise bursts and chirps, shaped by envelopes and mixed together, then made into an AudioClip.
//
// Every maker returns mono samples in [-amplitude, amplitude] at `sampleRate`, with
// round(seconds × sampleRate) samples (none for a length of 0 or less).

#include <cstdint>
#include <span>
#include <vector>

namespace engine::Synth {

inline constexpr int kSampleRate = 22050;

enum class Waveform { Sine, Square, Triangle, Saw };

// A steady tone of `frequency` hertz.
std::vector<float> Tone(float frequency, float seconds, float amplitude = 0.5f, Waveform waveform = Waveform::Sine,
                        int sampleRate = kSampleRate);
// White noise; the same seed always gives the same samples (the game's shared random stays untouched).
std::vector<float> Noise(float seconds, float amplitude = 0.5f, uint32_t seed = 1, int sampleRate = kSampleRate);
// A sine whose frequency slides linearly from `startFrequency` to `endFrequency` hertz.
std::vector<float> Chirp(float startFrequency, float endFrequency, float seconds, float amplitude = 0.5f,
                         int sampleRate = kSampleRate);
// Any waveform whose frequency slides linearly from `startFrequency` to `endFrequency` hertz while
// wobbling by ±`vibratoDepth` hertz `vibratoRate` times a second (a groan, a creak, a siren).
std::vector<float> Glide(float startFrequency, float endFrequency, float seconds, float amplitude = 0.5f,
                         Waveform waveform = Waveform::Sine, float vibratoRate = 0.0f, float vibratoDepth = 0.0f,
                         int sampleRate = kSampleRate);

// Fades in linearly over `attackSeconds` and out linearly over the last `releaseSeconds`.
void ApplyEnvelope(std::vector<float>& samples, float attackSeconds, float releaseSeconds,
                   int sampleRate = kSampleRate);
// Multiplies by an exponential fall that halves the level every `halfLifeSeconds` (percussive sounds).
void ApplyDecay(std::vector<float>& samples, float halfLifeSeconds, int sampleRate = kSampleRate);
// Adds `other` × gain into `into`, starting at its first sample; `into` grows when `other` is longer.
void MixInto(std::vector<float>& into, std::span<const float> other, float gain = 1.0f);

}  // namespace engine::Synth
