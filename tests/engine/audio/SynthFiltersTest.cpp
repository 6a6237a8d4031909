/*
 * Runs the filters and shapers on signals whose result can be worked out by hand: steady tones, a
 * single impulse, a run of ones. The functions change the vector they are given, so a test
 * measures the level or keeps a copy before the call. Where a rate of 1000 is passed, a sample
 * index is also a time in milliseconds, which is how the expected positions below are found.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/SynthFilters.h"
#include "engine/audio/Synthesis.h"

namespace Synth = engine::Synth;

namespace {

// The level of a steady tone after the filter has settled (the first tenth is left out).
float SettledRms(std::vector<float> samples) {
  // A filter starts from rest and needs a moment to settle, which would distort the level. For the
  // half-second tones below, of 11025 samples, the first 1102 are skipped.
  return Synth::Rms(std::span<const float>(samples).subspan(samples.size() / 10));
}

}  // namespace

TEST(SynthFilters, filters_keep_their_band_and_cut_the_rest) {
  struct Case {
    const char* filter;
    float toneHz;
    bool kept;
  };
  const Case cases[] = {
      {"low pass 1 kHz", 200.0f, true},     {"low pass 1 kHz", 6000.0f, false},  {"high pass 1 kHz", 6000.0f, true},
      {"high pass 1 kHz", 150.0f, false},   {"band 400-2800 Hz", 1000.0f, true}, {"band 400-2800 Hz", 100.0f, false},
      {"band 400-2800 Hz", 9000.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.filter) + " at " + std::to_string(c.toneHz));
    std::vector<float> tone = Synth::Tone(c.toneHz, 0.5f, 0.5f);
    const float before = SettledRms(tone);
    const std::string filter = c.filter;
    // The start of the case's name picks the filter. A name with another beginning would leave the
    // tone untouched at a ratio of 1, which a case marked as kept would pass without testing
    // anything.
    if (filter.starts_with("low")) Synth::LowPass(tone, 1000.0f);
    if (filter.starts_with("high")) Synth::HighPass(tone, 1000.0f);
    if (filter.starts_with("band")) Synth::BandPass(tone, 400.0f, 2800.0f);
    // Dividing by the level of the same tone before filtering cancels its amplitude. The tones lie
    // well away from the cut-offs, such as 200 Hz and 6000 Hz against 1 kHz, so the exact slope of
    // a filter is left open.
    const float ratio = SettledRms(tone) / before;
    if (c.kept) {
      EXPECT_GT(ratio, 0.85f);
    } else {
      EXPECT_LT(ratio, 0.15f);
    }
  }
}

TEST(SynthFilters, nonsense_settings_leave_the_sound_as_it_was) {
  const std::vector<float> tone = Synth::Tone(440.0f, 0.1f);
  std::vector<float> samples = tone;
  // The four calls run one after another on the same vector and are judged once at the end, by
  // exact equality. Each must therefore change nothing, and the refused echo must not lengthen the
  // sound either.
  Synth::LowPass(samples, 0.0f);
  Synth::HighPass(samples, 20000.0f);  // above half the sample rate
  Synth::Distort(samples, 0.0f);
  Synth::AddEcho(samples, -1.0f, 0.5f, 2);
  EXPECT_EQ(samples, tone);
}

TEST(SynthFilters, distortion_keeps_full_scale_and_the_sign_and_squashes_the_middle) {
  std::vector<float> samples = {-1.0f, -0.25f, 0.0f, 0.25f, 1.0f};
  Synth::Distort(samples, 3.0f);
  EXPECT_FLOAT_EQ(samples[0], -1.0f);
  EXPECT_FLOAT_EQ(samples[4], 1.0f);
  EXPECT_FLOAT_EQ(samples[2], 0.0f);
  EXPECT_GT(samples[3], 0.25f) << "quiet parts are pushed up: grit";
  // The curve is the same on both sides of zero, so a symmetrical wave stays symmetrical.
  EXPECT_FLOAT_EQ(samples[1], -samples[3]);
}

TEST(SynthFilters, an_echo_repeats_the_dry_sound_later_and_quieter) {
  // A single impulse makes the repeats visible one by one. Three repeats 10 samples apart lengthen
  // 100 samples to 130, and each is half the one before: 0.5, 0.25, 0.125. Sample 40 stays silent
  // because there is no fourth.
  std::vector<float> samples(100, 0.0f);
  samples[0] = 1.0f;
  Synth::AddEcho(samples, 0.01f, 0.5f, 3, 1000);  // 10 samples apart
  ASSERT_EQ(samples.size(), 130u);
  EXPECT_FLOAT_EQ(samples[0], 1.0f);
  EXPECT_FLOAT_EQ(samples[10], 0.5f);
  EXPECT_FLOAT_EQ(samples[20], 0.25f);
  EXPECT_FLOAT_EQ(samples[30], 0.125f);
  EXPECT_FLOAT_EQ(samples[40], 0.0f);
}

TEST(SynthFilters, the_adsr_envelope_rises_falls_to_the_sustain_and_releases_to_silence) {
  std::vector<float> samples(1000, 1.0f);  // one second at 1000 samples a second
  // On a run of ones the samples become the envelope itself. The attack takes samples 0 to 100,
  // the decay 100 to 200, and the release the last 200, from about 800.
  Synth::ApplyAdsr(samples, 0.1f, 0.1f, 0.5f, 0.2f, 1000);
  EXPECT_FLOAT_EQ(samples[0], 0.0f);
  EXPECT_NEAR(samples[50], 0.5f, 1e-6f) << "half-way up the attack";
  EXPECT_NEAR(samples[100], 1.0f, 1e-6f) << "the top, as the decay begins";
  // Half-way down the decay from 1 to 0.5.
  EXPECT_NEAR(samples[150], 0.75f, 1e-6f);
  EXPECT_NEAR(samples[500], 0.5f, 1e-6f) << "sustained";
  // The tolerance is looser here because the release falls about 0.0025 per sample and may already
  // have begun.
  EXPECT_NEAR(samples[800], 0.5f, 1e-2f) << "the release starts from the sustain";
  EXPECT_FLOAT_EQ(samples[999], 0.0f);

  // Too short for its stages: the release is kept, the rest shortened, nothing jumps above 1.
  std::vector<float> shortSound(50, 1.0f);
  // Attack, decay and release ask for 230 samples and the sound has 50.
  Synth::ApplyAdsr(shortSound, 0.1f, 0.1f, 0.5f, 0.03f, 1000);
  EXPECT_LE(Synth::Peak(shortSound), 1.0f);
  EXPECT_FLOAT_EQ(shortSound.back(), 0.0f);
}

TEST(SynthFilters, a_glide_changes_pitch_without_jumps) {
  const std::vector<float> glide = Synth::Glide(100.0f, 1000.0f, 1.0f, 0.5f, Synth::Waveform::Sine, 6.0f, 30.0f);
  ASSERT_EQ(glide.size(), static_cast<size_t>(Synth::kSampleRate));
  // A sine of at most 1030 Hz at 22,050 samples a second moves at most 2π·1030/22050 × 0.5 per sample.
  float largestStep = 0.0f;
  for (size_t i = 1; i < glide.size(); ++i) largestStep = std::max(largestStep, std::fabs(glide[i] - glide[i - 1]));
  // The bound works out at about 0.147. A break in the phase could step by as much as 1.0, from
  // one peak to the opposite one.
  EXPECT_LT(largestStep, 0.15f);
  // More zero crossings in the high second half than in the low first half.
  const auto crossings = [&](size_t from, size_t to) {
    int count = 0;
    for (size_t i = from + 1; i < to; ++i) count += (glide[i - 1] < 0.0f) != (glide[i] < 0.0f);
    return count;
  };
  // With a straight-line sweep the halves would average 325 Hz and 775 Hz, about 2.4 times as many
  // crossings in the second, so a factor of 2 leaves some room.
  EXPECT_GT(crossings(glide.size() / 2, glide.size()), 2 * crossings(0, glide.size() / 2));
}

TEST(SynthFilters, normalize_sets_the_peak_and_leaves_silence_silent) {
  std::vector<float> samples = {0.1f, -0.4f, 0.2f};
  Synth::Normalize(samples, 0.8f);
  EXPECT_FLOAT_EQ(Synth::Peak(samples), 0.8f);
  // The peak is the negative sample, 0.4 in size, so the gain is 2 and 0.1 becomes 0.2.
  EXPECT_FLOAT_EQ(samples[0], 0.2f);
  std::vector<float> silence(10, 0.0f);
  // Silence has a peak of zero, so no gain can bring it to 0.8; the samples must stay at zero.
  Synth::Normalize(silence, 0.8f);
  EXPECT_EQ(Synth::Peak(silence), 0.0f);
}
