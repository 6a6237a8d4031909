/*
 * Speaks short lines through the speech service and checks what comes back: one clip, a start and
 * end time for a line, a start time for a word, and the effect of voice settings on the sound. The
 * clip itself is measured, so the reported times are held against real samples. A refusal shows as
 * a null clip together with a logged warning, and the two failure tests clear the log capture
 * first so that an earlier message cannot satisfy them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Speech.h"
#include "engine/audio/SynthFilters.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioFixtures.h"
#include "tests/support/Harness.h"

using audio_fixtures::RmsBetween;
using engine::SpeechColour;
using engine::SpeechService;
using engine::SpeechVoice;

namespace {

// The first test counts on these texts having four and six words. A change here also means
// changing its total of 10 and its split at i < 4.
const std::vector<std::string> kTwoLines = {"Keep your papers ready.", "Anyone showing symptoms will be held."};

}  // namespace

TEST(Speech, lines_are_spoken_into_one_clip_with_the_time_of_every_line_and_word) {
  SpeechService speech;
  ASSERT_TRUE(speech.available());
  const engine::Speech spoken = speech.Speak("Notice", kTwoLines, SpeechVoice{});
  ASSERT_NE(spoken.clip, nullptr);
  EXPECT_EQ(spoken.clip->name(), "Notice");
  EXPECT_EQ(spoken.clip->frequency(), 22050);
  ASSERT_EQ(spoken.lines.size(), 2u);
  EXPECT_EQ(spoken.lines[1].text, kTwoLines[1]);

  // Four words, then six; every word within its line and after the one before.
  ASSERT_EQ(spoken.words.size(), 10u);
  for (size_t i = 0; i < spoken.words.size(); ++i) {
    // A word refers to its line by index into the same result, so the two lists have to be read
    // together.
    const engine::SpokenLine& line = spoken.lines[static_cast<size_t>(spoken.words[i].line)];
    EXPECT_EQ(spoken.words[i].line, i < 4 ? 0 : 1) << i;
    EXPECT_GE(spoken.words[i].startTime, line.startTime) << i;
    EXPECT_LT(spoken.words[i].startTime, line.endTime) << i;
    if (i > 0) {
      // Strictly greater: two words may not share a start time, even across the gap between the
      // lines.
      EXPECT_GT(spoken.words[i].startTime, spoken.words[i - 1].startTime) << i;
    }
  }

  // The second line begins after the first and its gap, and the audio agrees: quiet in the gap,
  // speech just after the line's start.
  const engine::SpokenLine& first = spoken.lines[0];
  const engine::SpokenLine& second = spoken.lines[1];
  // The millisecond of slack covers rounding of times to whole samples; at 22050 Hz it is about 22
  // samples.
  EXPECT_GE(second.startTime, first.endTime + SpeechService::kLineGapSeconds - 1e-3f);
  EXPECT_NEAR(second.endTime, spoken.clip->length(), 1e-3f);
  const float gap = RmsBetween(*spoken.clip, first.endTime, first.endTime + SpeechService::kLineGapSeconds);
  const float speaking = RmsBetween(*spoken.clip, second.startTime, second.startTime + 0.4f);
  EXPECT_LT(gap, 0.01f);
  // The added 0.02 keeps the check meaningful when the gap is digital silence: with a gap level of
  // 0 the speech must still exceed 0.02, and with 0.005 it must exceed 0.07.
  EXPECT_GT(speaking, 10.0f * gap + 0.02f);
}

TEST(Speech, voices_sound_different_and_colours_shape_them) {
  SpeechService speech;
  const std::string line = "Step forward, please.";
  SpeechVoice low;
  low.pitch = 20;
  SpeechVoice high;
  high.variant = "f2";
  high.pitch = 80;
  // Name and text stay the same from call to call, so a difference between two clips comes from
  // the voice settings alone.
  const auto spoken = [&](const SpeechVoice& voice) { return speech.Speak("line", line, voice).clip; };
  const engine::AudioClipPtr plain = spoken(low);
  ASSERT_NE(plain, nullptr);

  // A higher voice crosses zero more often.
  const auto crossingsPerSecond = [](const engine::AudioClip& clip) {
    int count = 0;
    const auto samples = clip.samples();
    // Adds one for each change of sign between neighbours, with zero counted as positive. Dividing
    // by the length below lets clips of different durations be compared.
    for (size_t i = 1; i < samples.size(); ++i) count += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f);
    return static_cast<float>(count) / clip.length();
  };
  EXPECT_GT(crossingsPerSecond(*spoken(high)), 1.2f * crossingsPerSecond(*plain));

  SpeechVoice slow = low;
  slow.wordsPerMinute = 100;
  EXPECT_GT(spoken(slow)->length(), 1.3f * plain->length());

  // The loudspeaker's echo lengthens the clip by its three repeats; the radio keeps the length.
  SpeechVoice loudspeaker = low;
  loudspeaker.colour = SpeechColour::Loudspeaker;
  SpeechVoice radio = low;
  radio.colour = SpeechColour::Radio;
  // Three repeats 0.12 s apart add 0.36 s. The tolerance is one percent of the plain clip, so it
  // grows with the length of the line.
  EXPECT_NEAR(spoken(loudspeaker)->length(), plain->length() + 3 * 0.12f, 0.01f * plain->length());
  const engine::AudioClipPtr radioClip = spoken(radio);
  EXPECT_NEAR(radioClip->length(), plain->length(), 0.01f * plain->length());
  EXPECT_LE(engine::Synth::Peak(radioClip->samples()), 0.8f + 1e-5f);
  // Length and peak could also match an uncoloured clip, so this shows that the radio colour
  // really altered the samples. The copies into vectors make it a comparison of values.
  EXPECT_NE(std::vector<float>(radioClip->samples().begin(), radioClip->samples().end()),
            std::vector<float>(plain->samples().begin(), plain->samples().end()));
}

TEST(Speech, without_voice_data_it_says_so_and_gives_silence) {
  // A fresh folder holds no voice data, which makes the synthesiser's start fail.
  testing_support::TempFolder empty;
  engine::LogCapture::SetEnabled(true);
  engine::LogCapture::Clear();
  SpeechService speech(empty.path());
  EXPECT_FALSE(speech.available());
  // Checked before the first Speak, so the warning has to come from starting the service and not
  // from trying to use it.
  EXPECT_TRUE(engine::LogCapture::Contains(
      engine::LogLevel::Warning,
      "Speech: espeak-ng could not start (no voice data in " + empty.path().string() + "); voice lines stay silent"));
  const engine::Speech spoken = speech.Speak("line", "Hello.", SpeechVoice{});
  EXPECT_EQ(spoken.clip, nullptr);
  EXPECT_TRUE(spoken.lines.empty());
}

TEST(Speech, an_unknown_voice_is_refused_with_a_log_line_and_services_share_the_synthesiser) {
  engine::LogCapture::SetEnabled(true);
  engine::LogCapture::Clear();
  SpeechService speech;
  SpeechVoice unknown;
  unknown.language = "no-such-language";
  EXPECT_EQ(speech.Speak("line", "Hello.", unknown).clip, nullptr);
  EXPECT_TRUE(engine::LogCapture::Contains(
      engine::LogLevel::Warning, "Speech: espeak-ng has no voice \"no-such-language\"; voice lines stay silent"));
  EXPECT_NE(speech.Speak("line", "Hello.", SpeechVoice{}).clip, nullptr) << "a good voice still speaks";
  {
    // The inner block ends this service while the first is still alive. Its teardown must leave
    // the shared synthesiser running, which the last Speak proves.
    SpeechService second;
    EXPECT_NE(second.Speak("line", "Hello.", SpeechVoice{}).clip, nullptr);
  }
  EXPECT_NE(speech.Speak("line", "Hello.", SpeechVoice{}).clip, nullptr) << "the first goes on after the second ends";
}
