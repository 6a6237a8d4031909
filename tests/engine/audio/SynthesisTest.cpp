/*
 * Checks the sample makers, the envelopes, mixing and the step from raw samples to an audio clip.
 * Makers return plain vectors of floats with no rate attached, so the rate used to make a sound
 * has to be given again when a clip is created or an envelope applied. Expected values follow from
 * sample counts: a time multiplied by the rate gives the index to look at.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synthesis.h"
#include "tests/support/Harness.h"

namespace Synth = engine::Synth;

namespace {
// Measures by absolute value without relying on the library's own peak function; an empty vector
// gives 0.
float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}
}  // namespace

TEST(Synthesis, every_maker_gives_a_clip_of_the_asked_length) {
  struct Made {
    std::vector<float> samples;
    int rate;
  };
  // Zero seconds is included: it must still give a usable clip, of length 0, and not a null one.
  for (float seconds : {0.0f, 0.05f, 0.37f, 1.0f, 2.5f}) {
    SCOPED_TRACE(seconds);
    const Made made[] = {
        {Synth::Tone(440.0f, seconds), Synth::kSampleRate},
        {Synth::Tone(220.0f, seconds, 0.5f, Synth::Waveform::Square, 44100), 44100},
        {Synth::Noise(seconds, 0.3f, 7, 8000), 8000},
        {Synth::Chirp(200.0f, 2000.0f, seconds), Synth::kSampleRate},
    };
    for (const Made& m : made) {
      const engine::AudioClipPtr clip = engine::AudioClip::Create("made", m.samples, m.rate);
      // Lengths are rounded to whole samples: 0.37 s at 22050 Hz is 8158.5 samples, so the clip is
      // half a sample off whichever way it goes.
      EXPECT_NEAR(clip->length(), seconds, 0.5f / m.rate + 1e-6f);  // within half a sample
    }
  }
  EXPECT_TRUE(Synth::Tone(440.0f, -1.0f).empty());
}

TEST(Synthesis, makers_stay_within_their_amplitude_and_noise_repeats_with_its_seed) {
  // A sine of many cycles comes close to its top, so it is checked from both sides; the other
  // waveforms are only held under their limit.
  EXPECT_NEAR(Peak(Synth::Tone(440.0f, 0.1f, 0.25f)), 0.25f, 0.01f);
  for (auto waveform : {Synth::Waveform::Square, Synth::Waveform::Triangle, Synth::Waveform::Saw}) {
    EXPECT_LE(Peak(Synth::Tone(300.0f, 0.1f, 0.4f, waveform)), 0.4f + 1e-6f);
  }
  EXPECT_LE(Peak(Synth::Chirp(100.0f, 5000.0f, 0.2f, 0.6f)), 0.6f + 1e-6f);
  const auto noise = Synth::Noise(0.1f, 0.8f, 42);
  EXPECT_LE(Peak(noise), 0.8f + 1e-6f);
  // Over so many random samples the peak should come near 0.8; a low one would mean the amplitude
  // is not applied.
  EXPECT_GT(Peak(noise), 0.5f);
  EXPECT_EQ(noise, Synth::Noise(0.1f, 0.8f, 42));
  EXPECT_NE(noise, Synth::Noise(0.1f, 0.8f, 43));
}

TEST(Synthesis, a_tone_has_its_frequency) {
  // A 100 Hz sine crosses zero upwards 100 times a second.
  const auto tone = Synth::Tone(100.0f, 1.0f, 0.5f, Synth::Waveform::Sine, 8000);
  int upward = 0;
  // Counts steps from below zero to zero or above. A crossing right at either end can fall outside
  // the compared pairs, hence the tolerance of one.
  for (size_t i = 1; i < tone.size(); ++i) upward += tone[i - 1] < 0.0f && tone[i] >= 0.0f;
  EXPECT_NEAR(upward, 100, 1);
}

TEST(Synthesis, envelopes_shape_the_ends_and_decay_halves_per_half_life) {
  std::vector<float> ones(1000, 1.0f);
  // At 1000 samples a second the fade-in covers 100 samples and the fade-out the last 200, so 50
  // and 899 lie half-way along them.
  Synth::ApplyEnvelope(ones, 0.1f, 0.2f, 1000);
  EXPECT_FLOAT_EQ(ones.front(), 0.0f);
  EXPECT_NEAR(ones[50], 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(ones[500], 1.0f);
  EXPECT_NEAR(ones[899], 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(ones.back(), 0.0f);

  std::vector<float> decaying(1000, 1.0f);
  // The half-life is 250 samples, so sample 500 is two half-lives in, at a quarter.
  Synth::ApplyDecay(decaying, 0.25f, 1000);
  EXPECT_NEAR(decaying[250], 0.5f, 1e-3f);
  EXPECT_NEAR(decaying[500], 0.25f, 1e-3f);

  std::vector<float> mixed(10, 0.25f);
  const std::vector<float> longer(20, 0.5f);
  // The target grows to the longer sound. Where both overlap the result is 0.25 + 0.5 × 0.5 = 0.5;
  // past the old end only the added 0.25 remains.
  Synth::MixInto(mixed, longer, 0.5f);
  EXPECT_EQ(mixed.size(), 20u);
  EXPECT_FLOAT_EQ(mixed[0], 0.5f);
  EXPECT_FLOAT_EQ(mixed[15], 0.25f);
}

TEST(Synthesis, clips_convert_sixteen_bit_samples_and_refuse_a_bad_sample_rate) {
  testing_support::Harness harness;  // for the log capture
  const int16_t pcm[] = {0, 32767, -32767, 16384};
  // Four samples at a rate of 4 last one second. Full scale is 32767, so both extremes land
  // exactly on 1 and -1.
  const engine::AudioClipPtr clip = engine::AudioClip::Create16("pcm", pcm, 4);
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length(), 1.0f);
  EXPECT_FLOAT_EQ(clip->samples()[1], 1.0f);
  EXPECT_FLOAT_EQ(clip->samples()[2], -1.0f);
  EXPECT_EQ(clip->name(), "pcm");
  EXPECT_EQ(engine::AudioClip::Create("broken", {0.0f}, 0), nullptr);
  EXPECT_TRUE(harness.Logged(engine::LogLevel::Error, "Audio clip \"broken\" has a sample rate of 0; it is left out"));
}
