#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/sound/Music.h"
#include "content/sound/MusicScores.h"
#include "engine/audio/SynthFilters.h"
#include "engine/core/Log.h"
#include "tests/content/sound/LoopSeam.h"
#include "tests/support/Harness.h"

using content::sound::MusicScores;
using content::sound::Score;

TEST(MusicScores, note_names_and_steps_read_as_written) {
  struct Case {
    const char* name;
    int key;
  };
  // Keys count semitones with C4 at 60, so A4 is 9 higher at 69, and Bb2 is one below B2's 47. An
  // unknown letter, a missing octave or a second octave digit gives -1.
  for (const Case& c : {Case{"C4", 60}, Case{"A4", 69}, Case{"C#4", 61}, Case{"Bb2", 46}, Case{"A0", 21},
                        Case{"H4", -1}, Case{"C", -1}, Case{"C44", -1}, Case{"", -1}}) {
    EXPECT_EQ(content::sound::KeyOf(c.name), c.key) << c.name;
  }

  Score score;
  // Starts at beat 4 with half-beat steps: A3 at 4.0, held through 4.5, a rest at 5.0, then the
  // chord at 5.5, held for two more steps. The chord's two keys are separate notes, which makes
  // three in all.
  ASSERT_TRUE(content::sound::AddPart(score, 0, 80, 4.0, 0.5, "A3 = - C4+E4 = ="));
  ASSERT_EQ(score.notes.size(), 3u);
  EXPECT_EQ(score.notes[0].key, 57);
  EXPECT_DOUBLE_EQ(score.notes[0].startBeat, 4.0);
  EXPECT_DOUBLE_EQ(score.notes[0].beats, 1.0) << "held for one more step";
  EXPECT_DOUBLE_EQ(score.notes[1].startBeat, 5.5) << "after the rest";
  EXPECT_DOUBLE_EQ(score.notes[2].beats, 1.5) << "a chord is held whole";
  EXPECT_EQ(score.notes[2].velocity, 80);

  // A step that is not a note spoils nothing: the part is left out whole.
  EXPECT_FALSE(content::sound::AddPart(score, 0, 80, 0.0, 1.0, "A3 X9 C4"));
  // Still three notes: the valid A3 ahead of the bad step was not left behind either.
  EXPECT_EQ(score.notes.size(), 3u);
  // On channel 9 the steps are drum names instead of pitches. The snare comes last and has key 38,
  // as in General MIDI.
  ASSERT_TRUE(content::sound::AddPart(score, 9, 80, 0.0, 1.0, "kick hat snare"));
  EXPECT_EQ(score.notes.back().key, 38);
}

TEST(MusicScores, both_themes_are_whole_bars_and_every_instrument_plays) {
  ASSERT_EQ(MusicScores().size(), 2u);
  EXPECT_EQ(MusicScores()[0].name, content::sound::kMenuTheme);
  EXPECT_EQ(MusicScores()[1].name, content::sound::kGameplayTheme);
  for (const Score& score : MusicScores()) {
    SCOPED_TRACE(score.name);
    std::set<int> playing;
    for (const content::sound::ScoreNote& note : score.notes) {
      playing.insert(note.channel);
      EXPECT_GE(note.startBeat, 0.0);
      // The small allowance absorbs rounding in the sum of start and length. A note running past
      // the loop point would be cut off or spoil the join.
      EXPECT_LE(note.startBeat + note.beats, score.loopBeats() + 1e-9) << "every note ends by the loop point";
    }
    for (const content::sound::ScoreInstrument& instrument : score.instruments) {
      EXPECT_TRUE(playing.count(instrument.channel)) << "channel " << instrument.channel << " has notes";
    }
    EXPECT_GT(score.loopSeconds(), 15.0);
  }
}

TEST(Music, the_rendered_themes_load_and_loop_without_a_click) {
  for (const Score& score : MusicScores()) {
    SCOPED_TRACE(score.name);
    const std::filesystem::path file = content::sound::MusicFolder() / (score.name + ".wav");
    ASSERT_TRUE(std::filesystem::exists(file)) << "the build renders " << file;
    // Capture is switched on and emptied just before the load, so lines logged earlier cannot be
    // mistaken for a warning about this theme.
    engine::LogCapture::SetEnabled(true);
    engine::LogCapture::Clear();
    const engine::AudioClipPtr theme = content::sound::LoadTheme(score.name);
    ASSERT_NE(theme, nullptr);
    EXPECT_TRUE(engine::LogCapture::Lines().empty()) << "no stand-in";
    EXPECT_EQ(theme->frequency(), 44100);
    // Allows a difference of one sample, about 0.00002 seconds. A longer tail would delay the
    // repeat and break the beat.
    EXPECT_NEAR(theme->length(), score.loopSeconds(), 1.0 / 44100) << "the loop point is the last bar line";
    EXPECT_GT(engine::Synth::Rms(theme->samples()), 0.05f);
    // The step from the last sample back to the first may be no larger than the jumps that 99 % of
    // the theme stays within, so the join does not stand out.
    EXPECT_LE(sound_tests::SeamJump(theme->samples()), sound_tests::TypicalLargeJump(theme->samples()));
  }
}

TEST(Music, a_missing_theme_is_logged_and_a_stand_in_loop_plays) {
  testing_support::TempFolder empty;
  engine::LogCapture::SetEnabled(true);
  engine::LogCapture::Clear();
  // The empty folder replaces the default one, so the theme's file is certain to be absent.
  const engine::AudioClipPtr theme = content::sound::LoadTheme(content::sound::kGameplayTheme, empty.path());
  ASSERT_NE(theme, nullptr);
  EXPECT_EQ(theme->name(), "GameplayTheme");
  EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Warning,
                                           "Music \"GameplayTheme\" could not be loaded (cannot open " +
                                               (empty.path() / "GameplayTheme.wav").string() +
                                               "); a short stand-in loop plays instead"));
  EXPECT_GT(engine::Synth::Rms(theme->samples()), 0.05f);
  EXPECT_LE(sound_tests::SeamJump(theme->samples()), sound_tests::TypicalLargeJump(theme->samples()));
}
