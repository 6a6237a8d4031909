// The subtitle player against the game's spoken clips: every word is heard while its own line is up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/presentation/SubtitleTracks.h"
#include "content/sound/VoiceCatalogue.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/frontend/SubtitleManager.h"
#include "tests/support/Harness.h"

using content::sound::SubtitleCue;
using content::sound::VoiceCatalogue;
using content::sound::VoiceClip;

// Plays real clips through the subtitle player frame by frame. For each word that begins within a
// frame, the label must show the start of that word's own line, and at the end the words counted
// must match the words in the catalogue.
TEST(SubtitleSync, a_track_played_with_its_spoken_clip_shows_each_line_while_its_words_are_spoken) {
  const VoiceCatalogue& catalogue = VoiceCatalogue::Get();
  for (const VoiceClip* voice : {&catalogue.ScanningIntro()[0], &catalogue.ScanningIntro()[3],
                                 &catalogue.ShootingIntro()[1], &catalogue.Announcement()}) {
    SCOPED_TRACE(voice->clip->name());
    // Without word times there is nothing to compare. The skip returns from the whole test, so the
    // remaining clips are left out as well.
    if (voice->subtitles.front().wordStartTimes.empty()) GTEST_SKIP() << "espeak-ng has no voice data here";
    testing_support::Harness harness;
    engine::ui::Text& label = harness.world().CreateObject("subtitleLable").AddComponent<engine::ui::Text>();
    auto& subtitles = harness.world().CreateObject("SubtitleManager").AddComponent<game::SubtitleManager>();
    engine::AudioSource& source = harness.world().CreateObject("IntroAudio").AddComponent<engine::AudioSource>();
    // The step below must not start the clip, because clip and track have to begin together.
    source.playOnAwake = false;
    source.bus = engine::AudioBus::Voice;
    source.clip = voice->clip;
    harness.Step();

    // As the intros do: play the clip, then its track.
    const game::SubtitleTrack track = content::SubtitleTrackOf(*voice);
    ASSERT_EQ(track.lines.size(), voice->subtitles.size());
    source.Play();
    subtitles.PlaySubtitles(&label, &track, &source);

    std::vector<size_t> wordsSeen(voice->subtitles.size(), 0);
    float before = 0.0f;
    while (source.isPlaying()) {
      harness.Step();
      // Once the source has stopped, its time no longer marks the end of the last frame. The
      // clip's length takes its place, so words in the final stretch are still counted.
      const float now = source.isPlaying() ? source.time() : voice->clip->length();
      for (size_t line = 0; line < voice->subtitles.size(); ++line) {
        const SubtitleCue& cue = voice->subtitles[line];
        for (const float word : cue.wordStartTimes) {
          // The frame covers before up to but not including now. With frames ending at 0.50 and
          // 0.52, a word at 0.50 falls only into the second, so it is counted once.
          if (word < before || word >= now) continue;
          // The word begins in this frame: its line is up, typed part way or whole.
          EXPECT_FALSE(label.text().empty()) << "no line up for the word at " << word << " s";
          // Compares only as many characters as are typed so far: with "Stay" on the label, the
          // first four of the line must be "Stay". An empty label would match any line, hence the
          // check before it.
          EXPECT_EQ(cue.text.substr(0, label.text().size()), label.text()) << "the word at " << word << " s";
          ++wordsSeen[line];
        }
      }
      before = now;
    }
    for (size_t line = 0; line < voice->subtitles.size(); ++line) {
      // Guards against a loop that passes because it skipped words.
      EXPECT_EQ(wordsSeen[line], voice->subtitles[line].wordStartTimes.size()) << voice->subtitles[line].text;
    }
    harness.Step(10);
    EXPECT_EQ(label.text(), "") << "the last line is cleared once it is over";
    EXPECT_FALSE(subtitles.IsPlaying());
  }
}
