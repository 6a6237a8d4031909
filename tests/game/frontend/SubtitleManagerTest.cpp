#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/frontend/SubtitleManager.h"
#include "tests/support/Harness.h"

using game::SubtitleLine;
using game::SubtitleTrack;
using testing_support::Harness;

namespace {

// A subtitle player and its label, stepped at 60 frames a second: at the default 30 characters a
// second one character is typed every second frame.
struct SubtitleFixture {
  Harness harness;
  engine::ui::Text* label = nullptr;
  game::SubtitleManager* subtitles = nullptr;

  SubtitleFixture() {
    label = &harness.world().CreateObject("subtitleLable").AddComponent<engine::ui::Text>();
    subtitles = &harness.world().CreateObject("SubtitleManager").AddComponent<game::SubtitleManager>();
    harness.Step();
  }
  void Play(const SubtitleTrack& track, engine::AudioSource* source = nullptr) {
    subtitles->PlaySubtitles(label, &track, source);
  }
  // The label after each of the next `frames` frames.
  std::vector<std::string> Record(int frames) {
    std::vector<std::string> shown;
    for (int i = 0; i < frames; ++i) {
      harness.Step();
      shown.push_back(label->text());
    }
    return shown;
  }
};

std::string Letters(size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

}  // namespace

TEST(SubtitleManager, a_line_too_long_for_its_time_is_cut_off_when_its_time_is_up) {
  SubtitleFixture fixture;
  const std::string line = Letters(60);
  const SubtitleTrack track{{{0.0f, 1.0f, line}}};
  fixture.Play(track);
  EXPECT_EQ(fixture.label->text(), "a");  // the first character comes at once
  const std::vector<std::string> shown = fixture.Record(62);
  // Frame n (from 1) shows n / 2 + 1 characters, up to 30 at frame 58, held to the end of the second.
  for (int frame = 1; frame <= 60; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(shown[static_cast<size_t>(frame - 1)], line.substr(0, std::min(30, frame / 2 + 1)));
  }
  // The track clears the label the frame after its typing ends, as a sequence waiting for another does.
  EXPECT_EQ(shown[60], "");
  EXPECT_EQ(shown[61], "");
  EXPECT_FALSE(fixture.subtitles->IsPlaying());
}

TEST(SubtitleManager, a_short_line_is_typed_out_then_held_for_the_rest_of_its_time) {
  SubtitleFixture fixture;
  const std::string line = Letters(15);
  const SubtitleTrack track{{{0.0f, 2.0f, line}}};
  fixture.Play(track);
  const std::vector<std::string> shown = fixture.Record(122);
  EXPECT_EQ(shown[27], line.substr(0, 15));  // the fifteenth character at frame 28 (14 steps of 2 frames)
  EXPECT_EQ(shown[26], line.substr(0, 14));
  for (size_t frame = 28; frame <= 120; ++frame) EXPECT_EQ(shown[frame - 1], line) << frame;
  EXPECT_EQ(shown[120], "");
}

TEST(SubtitleManager, typing_steps_of_any_speed_never_show_a_character_past_the_line_time) {
  // Twelve steps of 1/12 s add up to a hair under a second in single precision.
  for (const float speed : {12.0f, 15.0f, 30.0f, 40.0f}) {
    SCOPED_TRACE(speed);
    SubtitleFixture fixture;
    fixture.subtitles->charactersPerSecond = speed;
    const SubtitleTrack track{{{0.0f, 1.0f, Letters(80)}}};
    fixture.Play(track);
    size_t longest = 0;
    for (const std::string& text : fixture.Record(90)) longest = std::max(longest, text.size());
    // One character a frame at most at 60 frames a second: 40 a second types 1 a frame for 40 frames.
    EXPECT_EQ(longest, static_cast<size_t>(std::lround(speed))) << "one character per character time";
  }
}

TEST(SubtitleManager, lines_start_at_their_times_from_the_start_of_the_track) {
  SubtitleFixture fixture;
  const SubtitleTrack track{{{0.5f, 1.0f, "first"}, {1.5f, 2.5f, "second"}}};
  fixture.Play(track);
  EXPECT_EQ(fixture.label->text(), "");
  const std::vector<std::string> shown = fixture.Record(151);
  EXPECT_EQ(shown[29 - 1], "");
  EXPECT_EQ(shown[30 - 1], "f");        // 0.5 s
  EXPECT_EQ(shown[60 - 1], "first");    // held to 1.0 s
  EXPECT_EQ(shown[61 - 1], "");         // cleared
  EXPECT_EQ(shown[90 - 1], "s");        // 1.5 s, measured from the start, not from the last line
  EXPECT_EQ(shown[150 - 1], "second");  // held to 2.5 s
  EXPECT_EQ(shown[151 - 1], "");
}

TEST(SubtitleManager, a_track_started_into_its_clip_plays_the_lines_already_due_at_once_one_after_another) {
  SubtitleFixture fixture;
  engine::AudioSource& source = fixture.harness.world().CreateObject("IntroAudio").AddComponent<engine::AudioSource>();
  source.playOnAwake = false;
  source.clip = engine::AudioClip::Create("Intro", std::vector<float>(22050 * 10, 0.0f), 22050);
  source.Play();
  fixture.harness.Step();
  source.SetTime(3.0f);
  ASSERT_NEAR(source.time(), 3.0f, 1e-3f);

  const SubtitleTrack track{{{1.0f, 2.0f, "one"}, {2.5f, 3.5f, "two"}, {6.0f, 7.0f, "three"}}};
  fixture.Play(track, &source);
  EXPECT_EQ(fixture.label->text(), "o");  // due two seconds ago: no wait
  const std::vector<std::string> shown = fixture.Record(240);
  EXPECT_EQ(shown[60 - 1], "one");
  EXPECT_EQ(shown[61 - 1], "t");     // cleared and the next line started in the same frame
  EXPECT_EQ(shown[121 - 1], "two");  // a whole second of its own, from frame 61
  EXPECT_EQ(shown[122 - 1], "");
  // The third line keeps its place on the clip: 6 s into it is 3 s (180 frames) after the start.
  EXPECT_EQ(shown[179 - 1], "");
  EXPECT_EQ(shown[180 - 1], "t");
}

TEST(SubtitleManager, stopping_or_replacing_a_track_also_stops_the_line_being_typed) {
  {
    SubtitleFixture fixture;
    const SubtitleTrack track{{{0.0f, 3.0f, Letters(40)}}};
    fixture.Play(track);
    fixture.Record(10);
    fixture.subtitles->StopSubtitles();
    EXPECT_EQ(fixture.label->text(), "");
    for (const std::string& text : fixture.Record(200)) EXPECT_EQ(text, "");
    EXPECT_FALSE(fixture.subtitles->IsPlaying());
  }
  {
    SubtitleFixture fixture;
    const SubtitleTrack first{{{0.0f, 3.0f, "OLD OLD OLD OLD OLD OLD OLD"}}};
    const SubtitleTrack second{{{0.0f, 2.0f, "new line"}}};
    fixture.Play(first);
    fixture.Record(10);
    fixture.Play(second);
    for (const std::string& text : fixture.Record(200)) {
      EXPECT_EQ(std::string("new line").substr(0, text.size()), text) << "only the new track writes";
    }
  }
}

TEST(SubtitleManager, no_typing_speed_shows_each_line_whole_for_its_time) {
  for (const float speed : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(speed);
    SubtitleFixture fixture;
    fixture.subtitles->charactersPerSecond = speed;
    const SubtitleTrack track{{{0.0f, 1.0f, "at once"}, {1.0f, 1.5f, "then this"}}};
    fixture.Play(track);
    EXPECT_EQ(fixture.label->text(), "at once");
    const std::vector<std::string> shown = fixture.Record(92);
    EXPECT_EQ(shown[60 - 1], "at once");
    EXPECT_EQ(shown[61 - 1], "then this");
    EXPECT_EQ(shown[91 - 1], "then this");
    EXPECT_EQ(shown[92 - 1], "");
  }
}

TEST(SubtitleManager, a_missing_or_empty_track_or_label_shows_nothing) {
  SubtitleFixture fixture;
  const SubtitleTrack empty;
  const SubtitleTrack line{{{0.0f, 1.0f, "hello"}}};
  fixture.subtitles->PlaySubtitles(fixture.label, nullptr, nullptr);
  EXPECT_FALSE(fixture.subtitles->IsPlaying());
  fixture.subtitles->PlaySubtitles(fixture.label, &empty, nullptr);
  EXPECT_FALSE(fixture.subtitles->IsPlaying());
  fixture.subtitles->PlaySubtitles(nullptr, &line, nullptr);
  EXPECT_FALSE(fixture.subtitles->IsPlaying());
  fixture.subtitles->StopSubtitles();  // with no label: nothing to clear
  for (const std::string& text : fixture.Record(70)) EXPECT_EQ(text, "");
}
