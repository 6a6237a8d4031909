/*
 * Checks the spoken clips, their subtitle timing and what remains when no voice data is available.
 * Most tests read the shared catalogue from Get, while the one without speech makes its own from a
 * service pointed at an empty folder. ExpectWellTimed holds the timing rules that the clip tests
 * share, and TypicalPitch measures the voices themselves. One test also plays clips in a Harness,
 * to compare the running clock with the subtitle times.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/sound/VoiceCatalogue.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthFilters.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioFixtures.h"
#include "tests/support/Harness.h"

using audio_fixtures::RmsBetween;
using content::sound::SubtitleCue;
using content::sound::SurvivorVoice;
using content::sound::VoiceCatalogue;
using content::sound::VoiceCategory;
using content::sound::VoiceClip;

namespace {

const VoiceCatalogue& Catalogue() { return VoiceCatalogue::Get(); }

// The voice's typical pitch: the median, over the loud 40 ms windows, of the strongest
// autocorrelation lag between 70 and 400 Hz.
float TypicalPitch(const engine::AudioClip& clip) {
  const auto samples = clip.samples();
  const int rate = clip.frequency();
  // A twenty-fifth of a second: at 44100 Hz that is 1764 samples. A remainder shorter than a
  // window is left out.
  const size_t window = static_cast<size_t>(rate / 25);
  std::vector<float> pitches;
  for (size_t from = 0; from + window < samples.size(); from += window) {
    const auto frame = samples.subspan(from, window);
    // Pauses and faint sounds have no clear pitch and would only scatter the median.
    if (engine::Synth::Rms(frame) < 0.05f) continue;
    double best = 0.0;
    int bestLag = 0;
    // The lag is the length of one vibration in samples, so high pitches have short lags. At 44100
    // Hz it runs from 110 to 630, and a best lag of 200 means 220.5 Hz.
    for (int lag = rate / 400; lag <= rate / 70; ++lag) {
      double sum = 0.0;
      for (size_t i = 0; i + static_cast<size_t>(lag) < window; ++i)
        sum += frame[i] * frame[i + static_cast<size_t>(lag)];
      // Only a larger sum replaces the best, so the shorter lag, and with it the higher pitch,
      // wins a tie.
      if (sum > best) {
        best = sum;
        bestLag = lag;
      }
    }
    // The lag is still 0 when no sum was positive. Such a window has no pitch, and dividing by it
    // must be avoided.
    if (bestLag > 0) pitches.push_back(static_cast<float>(rate) / static_cast<float>(bestLag));
  }
  if (pitches.empty()) return 0.0f;
  // Only the middle element has to be in its place, so a full sort is not needed. With an even
  // count it is the upper of the two middle values. The median keeps a few windows with a wrong
  // pitch from shifting the result.
  std::nth_element(pitches.begin(), pitches.begin() + static_cast<std::ptrdiff_t>(pitches.size() / 2), pitches.end());
  return pitches[pitches.size() / 2];
}

// Subtitles in order, inside the clip, each holding its own words.
void ExpectWellTimed(const VoiceClip& voice) {
  // Stops this helper only: the calling test carries on after a failure here.
  ASSERT_NE(voice.clip, nullptr);
  float previousEnd = 0.0f;
  for (const SubtitleCue& cue : voice.subtitles) {
    SCOPED_TRACE(cue.text);
    // A line may begin exactly when the one before it ends, but the two may not overlap. The
    // search for the line shown in the playback test relies on this.
    EXPECT_GE(cue.startTime, previousEnd);
    EXPECT_GT(cue.endTime, cue.startTime + 0.2f);
    EXPECT_LE(cue.endTime, voice.clip->length() + 1e-4f);
    EXPECT_FALSE(cue.wordStartTimes.empty());
    for (float word : cue.wordStartTimes) {
      EXPECT_GE(word, cue.startTime);
      // The end is exclusive: a word beginning exactly at endTime would be heard when its line is
      // already gone.
      EXPECT_LT(word, cue.endTime);
    }
    previousEnd = cue.endTime;
  }
}

}  // namespace

TEST(VoiceCatalogue, every_category_has_several_spoken_clips_for_men_and_women) {
  for (int index = 0; index < content::sound::kVoiceCategoryCount; ++index) {
    const auto category = static_cast<VoiceCategory>(index);
    SCOPED_TRACE(std::string(content::sound::VoiceCategoryName(category)));
    for (const SurvivorVoice body : {SurvivorVoice::Male, SurvivorVoice::Female}) {
      const auto clips = Catalogue().Clips(category, body);
      EXPECT_GE(clips.size(), 3u);
      for (const VoiceClip& voice : clips) {
        ExpectWellTimed(voice);
        // Each of these clips is one spoken line, so its single subtitle covers all of its words.
        ASSERT_EQ(voice.subtitles.size(), 1u);
        EXPECT_GT(engine::Synth::Rms(voice.clip->samples()), 0.02f) << voice.clip->name();
        EXPECT_LT(voice.clip->length(), 6.0f) << voice.clip->name();
      }
    }
  }
  // The women's voices sit higher than the men's.
  const auto average = [](std::span<const VoiceClip> clips) {
    float sum = 0.0f;
    for (const VoiceClip& voice : clips) sum += TypicalPitch(*voice.clip);
    return sum / static_cast<float>(clips.size());
  };
  // Compares averages over all arrival clips, so one unusual line does not decide. If the men
  // averaged 110 Hz, the women would have to be above 143 Hz.
  EXPECT_GT(average(Catalogue().Clips(VoiceCategory::NPC_Arrival, SurvivorVoice::Female)),
            1.3f * average(Catalogue().Clips(VoiceCategory::NPC_Arrival, SurvivorVoice::Male)));
  // The loop above demands clips for every index below kVoiceCategoryCount, so 17 stands for a
  // value outside the categories. It must give an empty list.
  EXPECT_TRUE(Catalogue().Clips(static_cast<VoiceCategory>(17)).empty());
}

TEST(VoiceCatalogue, the_intros_and_the_announcement_have_their_clips_and_timed_subtitles) {
  ASSERT_EQ(Catalogue().ScanningIntro().size(), 5u);
  ASSERT_EQ(Catalogue().ShootingIntro().size(), 2u);
  for (const auto& intro : {Catalogue().ScanningIntro(), Catalogue().ShootingIntro()}) {
    for (const VoiceClip& voice : intro) {
      SCOPED_TRACE(voice.clip->name());
      ExpectWellTimed(voice);
      // ExpectWellTimed passes when there are no subtitles to go through, so their presence is
      // checked separately.
      EXPECT_FALSE(voice.subtitles.empty());
    }
  }
  EXPECT_EQ(Catalogue().ScanningIntro()[0].clip->name(), "Intro01");
  EXPECT_EQ(Catalogue().ScanningIntro()[0].subtitles.size(), 2u);

  const VoiceClip& announcement = Catalogue().Announcement();
  ExpectWellTimed(announcement);
  EXPECT_EQ(announcement.subtitles.size(), 3u);
  // The loudspeaker's echo rings on after the last words.
  EXPECT_GT(announcement.clip->length(), announcement.subtitles.back().endTime + 0.3f);
  // The extra length must hold sound and not just padding: the first 0.12 seconds after the last
  // line still need a measurable level.
  EXPECT_GT(RmsBetween(*announcement.clip, announcement.subtitles.back().endTime,
                       announcement.subtitles.back().endTime + 0.12f),
            0.005f);
}

TEST(VoiceCatalogue, a_headless_run_shows_every_line_while_its_words_are_spoken) {
  testing_support::Harness harness;
  for (const VoiceClip* voice : {&Catalogue().ScanningIntro()[2], &Catalogue().Announcement()}) {
    SCOPED_TRACE(voice->clip->name());
    engine::AudioSource& source = audio_fixtures::MakeSource(voice->clip, "Voice");
    source.bus = engine::AudioBus::Voice;
    source.Play();
    harness.Step(1);
    std::vector<int> framesShown(voice->subtitles.size(), 0);
    size_t wordsHeard = 0;
    // Begins at 0 although one frame has already been stepped, so words at the very start of the
    // clip fall into the first range checked.
    float before = 0.0f;
    while (source.isPlaying()) {
      harness.Step(1);
      const float now = source.isPlaying() ? source.time() : voice->clip->length();
      // The line shown now, as a subtitle player following the clock would show it.
      const SubtitleCue* shown = nullptr;
      for (const SubtitleCue& cue : voice->subtitles) {
        // The start is inclusive and the end exclusive, so where one line follows directly on
        // another only the later one counts as shown.
        if (cue.startTime <= now && now < cue.endTime) shown = &cue;
      }
      const bool speaking = RmsBetween(*voice->clip, before, now) > 0.02f;
      // shown points into the subtitle list, so its distance from the first element is the line's
      // index.
      if (shown != nullptr) ++framesShown[static_cast<size_t>(shown - voice->subtitles.data())];
      // Speech in this frame belongs to a line that is up, or to the line that just ended (the
      // frame overlaps its end), or is the loudspeaker's echo right after a line.
      if (speaking && shown == nullptr) {
        bool justEnded = false;
        // A line that ended at 2.0 seconds excuses sound in a frame beginning at 2.3, but not in
        // one beginning at 2.45.
        for (const SubtitleCue& cue : voice->subtitles) justEnded |= before < cue.endTime + 0.4f && cue.endTime <= now;
        EXPECT_TRUE(justEnded) << "speech at " << now << " s with no line shown";
      }
      for (const SubtitleCue& cue : voice->subtitles) {
        for (float word : cue.wordStartTimes) {
          if (before <= word && word < now) {
            ++wordsHeard;
            // Compares addresses, so a different line with the same text would not pass.
            EXPECT_EQ(shown, &cue) << "the word at " << word << " s is heard while its line is up";
          }
        }
      }
      before = now;
    }
    size_t words = 0;
    for (size_t i = 0; i < voice->subtitles.size(); ++i) {
      words += voice->subtitles[i].wordStartTimes.size();
      EXPECT_GT(framesShown[i], 20) << voice->subtitles[i].text;
    }
    // The ranges join without gaps or overlap, so each word is counted once. A smaller total would
    // mean that some words were never compared with their line.
    EXPECT_EQ(wordsHeard, words) << "every word begins between two frames of the clip";
  }
}

TEST(VoiceCatalogue, without_speech_every_clip_is_silence_long_enough_to_read_its_subtitles) {
  testing_support::TempFolder noVoiceData;
  // The folder is empty, so the service finds no voice data and the catalogue has to fall back on
  // silence.
  engine::SpeechService silent(noVoiceData.path());
  const VoiceCatalogue catalogue = VoiceCatalogue::Make(silent);
  ASSERT_EQ(catalogue.ScanningIntro().size(), 5u);
  for (const VoiceClip& voice : catalogue.ScanningIntro()) {
    ASSERT_NE(voice.clip, nullptr);
    EXPECT_EQ(engine::Synth::Peak(voice.clip->samples()), 0.0f);
    const SubtitleCue& last = voice.subtitles.back();
    // With no speech there is no echo either, so the clip stops together with its last line.
    EXPECT_NEAR(voice.clip->length(), last.endTime, 1e-3f);
    // Reading time grows with the text: at 15 characters per second, a line of 30 characters would
    // stay up for 2 seconds.
    EXPECT_NEAR(last.endTime - last.startTime,
                static_cast<float>(last.text.size()) / VoiceCatalogue::kReadingCharactersPerSecond, 1e-4f);
  }
  // Missing speech must not drop any lines: the silent catalogue offers as many sergeant clips as
  // the spoken one.
  EXPECT_EQ(catalogue.Clips(VoiceCategory::Sergeant).size(), Catalogue().Clips(VoiceCategory::Sergeant).size());
}

TEST(VoiceCatalogue, clips_are_found_by_name) {
  ASSERT_NE(Catalogue().Find("Intro03"), nullptr);
  // Find must return the catalogue's own entry and not a copy, so the addresses are compared.
  EXPECT_EQ(Catalogue().Find("Intro03"), &Catalogue().ScanningIntro()[2]);
  EXPECT_EQ(Catalogue().Find("Announcement"), &Catalogue().Announcement());
  const VoiceClip* survivor = Catalogue().Find("NPC_SafeZone_Female2_1");
  ASSERT_NE(survivor, nullptr);
  EXPECT_EQ(survivor->subtitles.front().text, "Thank you. Thank you so much.");
  engine::LogCapture::SetEnabled(true);
  engine::LogCapture::Clear();
  EXPECT_EQ(Catalogue().Find("Nobody"), nullptr);
  EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Warning, "Voice clip \"Nobody\" does not exist"));
}
