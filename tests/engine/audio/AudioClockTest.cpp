/*
 * Checks the clock that decides how long sounds last, using a headless engine whose null backend
 * makes no sound. Each test creates a Harness first, since MakeSource adds its object without
 * being handed an engine, then steps fixed frames and reads time(), isPlaying() and the number of
 * busy voices. Lengths are chosen to be whole frames, so many tests step to one frame before an
 * expected end, check that the sound still plays, and step once more. The clock runs on unscaled
 * frame time and is held by pausing the source, the listener or the application.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Sequence.h"
#include "tests/engine/audio/AudioFixtures.h"
#include "tests/support/Harness.h"

using audio_fixtures::MakeSource;
using audio_fixtures::ToneClip;
using engine::AudioListener;
using engine::AudioSource;
using engine::LogLevel;
using testing_support::Harness;

namespace {

constexpr float kFrame = Harness::kFrameTime;
constexpr float kTimeTolerance = 1e-4f;

// Counts voices, not sources: a main clip and each of its overlapping one-shots hold one apiece.
int BusyVoices(Harness& harness) { return harness.engine().GetOrAddSystem<engine::AudioSystem>().voices().busyCount(); }

}  // namespace

TEST(AudioClock, headless_runs_use_the_null_backend) {
  Harness harness;
  EXPECT_STREQ(harness.engine().GetOrAddSystem<engine::AudioSystem>().backend().name(), "null");
}

TEST(AudioClock, a_clip_plays_for_its_length_divided_by_its_pitch) {
  struct Case {
    float pitch;
    int framesPlaying;  // at 60 frames a second, for a 1 s clip
  };
  // Pitch 5 lasts the same 20 frames as pitch 3 because the playing speed is capped at 3.
  for (const Case& c : {Case{1.0f, 60}, Case{2.0f, 30}, Case{0.5f, 120}, Case{3.0f, 20}, Case{5.0f, 20}}) {
    SCOPED_TRACE(c.pitch);
    Harness harness;
    AudioSource& source = MakeSource(ToneClip(1.0f));
    source.pitch = c.pitch;
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    harness.Step(c.framesPlaying - 1);
    EXPECT_TRUE(source.isPlaying());
    // The min repeats the cap in the expected value: at pitch 5, 19 frames reach 19 / 60 * 3 =
    // 0.95 s, not 1.58 s.
    EXPECT_NEAR(source.time(), (c.framesPlaying - 1) * kFrame * std::min(c.pitch, 3.0f), kTimeTolerance);
    harness.Step(1);
    EXPECT_FALSE(source.isPlaying());
    // A clip that has ended reports time 0 and not its length.
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
  }
}

TEST(AudioClock, a_pitch_of_zero_or_nonsense_holds_the_clip_where_it_is) {
  // A negative pitch holds the clip rather than playing it backwards. NaN is listed because every
  // ordered comparison with it is false, so a plain "less than zero" test would let it through and
  // spoil the time.
  for (float pitch : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    Harness harness;
    AudioSource& source = MakeSource(ToneClip(1.0f));
    source.Play();
    // Six frames at normal pitch reach 0.1 s, the time that must still be there after two seconds
    // at the bad pitch.
    harness.Step(6);
    source.pitch = pitch;
    harness.Step(120);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.1f, kTimeTolerance);
  }
}

TEST(AudioClock, a_paused_source_resumes_where_it_was) {
  Harness harness;
  AudioSource& source = MakeSource(ToneClip(1.0f));
  source.Play();
  harness.Step(15);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  // Five seconds of pause is far longer than the clip, so a clock that kept running would have
  // ended it.
  harness.Step(300);
  EXPECT_NEAR(source.time(), 0.25f, kTimeTolerance);
  source.UnPause();
  EXPECT_TRUE(source.isPlaying());
  // 15 frames before the pause and 44 after it make 59, one short of the clip's 60.
  harness.Step(44);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.25f + 44 * kFrame, kTimeTolerance);
  harness.Step(1);
  EXPECT_FALSE(source.isPlaying());
}

TEST(AudioClock, the_pause_menu_holds_every_source_but_those_that_ignore_the_listener_pause) {
  Harness harness;
  AudioSource& music = MakeSource(ToneClip(10.0f), "Music");
  AudioSource& click = MakeSource(ToneClip(0.5f), "Click");
  click.ignoreListenerPause = true;
  music.Play();
  harness.Step(30);

  // What pausing the game does: no game time, and the listener pause.
  engine::Time::SetTimeScale(0.0f);
  // The listener pause is what holds the music; a time scale of zero does not, because audio runs
  // on unscaled time.
  AudioListener::SetPause(true);
  EXPECT_TRUE(AudioListener::pause());
  click.Play();
  harness.Step(20);
  EXPECT_TRUE(music.isPlaying()) << "held by the listener, not stopped";
  EXPECT_NEAR(music.time(), 0.5f, kTimeTolerance);
  EXPECT_NEAR(click.time(), 20 * kFrame, kTimeTolerance) << "runs on unscaled frame time";
  // The click has now run 20 + 10 = 30 frames, its full 0.5 s.
  harness.Step(10);
  EXPECT_FALSE(click.isPlaying()) << "the click ends while the game is paused";
  EXPECT_NEAR(music.time(), 0.5f, kTimeTolerance);

  engine::Time::SetTimeScale(1.0f);
  AudioListener::SetPause(false);
  harness.Step(30);
  EXPECT_NEAR(music.time(), 1.0f, kTimeTolerance);
}

TEST(AudioClock, audio_follows_unscaled_frame_time_not_the_time_scale) {
  Harness harness;
  AudioSource& source = MakeSource(ToneClip(1.0f));
  engine::Time::SetTimeScale(0.25f);
  source.Play();
  // Scaled time would have reached only 0.125 s after these 30 frames.
  harness.Step(30);
  EXPECT_NEAR(source.time(), 0.5f, kTimeTolerance);
}

TEST(AudioClock, a_looping_source_keeps_playing_and_wraps_its_time) {
  Harness harness;
  AudioSource& source = MakeSource(ToneClip(1.0f));
  source.loop = true;
  source.Play();
  // 150 frames are 2.5 s: two whole loops and a half, so the time reads 0.5.
  harness.Step(150);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.5f, kTimeTolerance);

  // Turned off mid-loop, the clip plays to its end and stops there.
  source.loop = false;
  harness.Step(29);
  EXPECT_TRUE(source.isPlaying());
  harness.Step(1);
  EXPECT_FALSE(source.isPlaying());
}

TEST(AudioClock, one_shots_overlap_each_other_and_the_main_clip) {
  Harness harness;
  AudioSource& source = MakeSource(ToneClip(1.0f));
  const engine::AudioClipPtr shot = ToneClip(1.0f, "shot");
  source.Play();
  harness.Step(15);
  // In frames, the main clip sounds from 0 to 60, this shot from 15 to 75 and the next from 30 to
  // 90. The voice count therefore falls from 3 to 2, 1 and 0 at frames 60, 75 and 90.
  source.PlayOneShot(shot, 0.5f);
  harness.Step(15);
  source.PlayOneShot(shot);
  EXPECT_EQ(BusyVoices(harness), 3);
  EXPECT_NEAR(source.time(), 0.5f, kTimeTolerance) << "one-shots leave the main clip's time alone";

  harness.Step(30);  // the main clip ends at 1 s
  EXPECT_EQ(BusyVoices(harness), 2);
  // time() follows the main clip alone and drops to 0 when it ends, while isPlaying() stays true
  // for as long as a one-shot sounds.
  EXPECT_FLOAT_EQ(source.time(), 0.0f);
  EXPECT_TRUE(source.isPlaying()) << "one-shots still sound";
  harness.Step(15);
  EXPECT_EQ(BusyVoices(harness), 1);
  harness.Step(15);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(BusyVoices(harness), 0);
}

TEST(AudioClock, pause_and_stop_take_the_one_shots_with_them) {
  Harness harness;
  AudioSource& source = MakeSource(ToneClip(1.0f));
  source.PlayOneShot(ToneClip(0.5f, "shot"));
  harness.Step(6);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  harness.Step(60);
  source.UnPause();
  harness.Step(23);
  EXPECT_TRUE(source.isPlaying()) << "0.1 s before the pause and 23 frames after it are short of 0.5 s";
  harness.Step(1);
  EXPECT_FALSE(source.isPlaying());

  // One voice of each kind is started, and Stop must free both at once, with no frame in between.
  source.PlayOneShot(source.clip);
  source.Play();
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(BusyVoices(harness), 0);
}

TEST(AudioClock, play_starts_over_from_the_beginning) {
  Harness harness;
  AudioSource& source = MakeSource(ToneClip(1.0f));
  source.Play();
  harness.Step(30);
  source.Pause();
  // Play on a paused source restarts it, unlike UnPause. Had it resumed at 0.5 s, the clip would
  // have ended within the 59 frames below.
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.time(), 0.0f);
  harness.Step(59);
  EXPECT_TRUE(source.isPlaying());
  // A single busy voice shows that the paused one was given up and not left behind by the restart.
  EXPECT_EQ(BusyVoices(harness), 1);
}

TEST(AudioClock, set_time_moves_the_playing_clip_and_is_ignored_when_nothing_plays) {
  Harness harness;
  AudioSource& source = MakeSource(ToneClip(1.0f));
  // With nothing playing, the position is not kept for later: the following Play still begins at
  // 0.
  source.SetTime(0.5f);
  EXPECT_FLOAT_EQ(source.time(), 0.0f);
  source.Play();
  source.SetTime(0.75f);
  // From 0.75 s the clip has 15 frames left, so it still plays after 14.
  harness.Step(14);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.75f + 14 * kFrame, kTimeTolerance);
  harness.Step(1);
  EXPECT_FALSE(source.isPlaying());
}

namespace {

// Starts its clip in its first update and waits the clip's length, as the game's sequences do.
struct PlaysAndWaits : engine::Component {
  // Must be set before the first frame, because Update uses it without a check.
  AudioSource* source = nullptr;
  bool playingWhenTheWaitEnded = false;
  uint64_t waitEndedInFrame = 0;
  bool started = false;

  void Update() override {
    // Without this guard each frame would restart the sound and begin another wait.
    if (started) return;
    started = true;
    // The sound and the wait start in the same update, so both count from the same frame.
    source->Play();
    StartSequence(WaitForClip());
  }
  engine::Sequence WaitForClip() {
    co_await engine::WaitForSeconds(source->clip->length());
    // Read at the moment the wait resumes, to record whether the sound is still playing at that
    // point in the frame.
    playingWhenTheWaitEnded = source->isPlaying();
    waitEndedInFrame = engine::Time::frameCount();
  }
};

}  // namespace

TEST(AudioClock, a_sound_started_in_a_frame_ends_in_the_frame_a_wait_of_its_length_ends) {
  Harness harness;
  AudioSource& source = MakeSource(ToneClip(0.5f));
  auto& player = source.gameObject().AddComponent<PlaysAndWaits>();
  player.source = &source;
  harness.Step(1);
  EXPECT_FLOAT_EQ(source.time(), 0.0f) << "it begins sounding at the end of the frame it was started in";
  // The start was in frame 1, and the 0.5 s are made up by frames 2 to 31, which is why the wait
  // ends in frame 31.
  harness.Step(30);
  EXPECT_EQ(player.waitEndedInFrame, 31u);
  EXPECT_TRUE(player.playingWhenTheWaitEnded) << "the wait resumes before audio advances in that frame";
  EXPECT_FALSE(source.isPlaying());
}

TEST(AudioClock, switching_a_source_off_stops_it_and_switching_it_on_plays_on_awake) {
  Harness harness;
  AudioSource& source = MakeSource(ToneClip(1.0f));
  harness.Step(1);
  EXPECT_FALSE(source.isPlaying()) << "the clip was set after the source was switched on";
  // MakeSource adds the component before it sets the clip, so there was nothing to play on waking.
  // Switching the object off and on wakes the source again, now with a clip.
  source.gameObject().SetActive(false);
  source.gameObject().SetActive(true);
  EXPECT_TRUE(source.isPlaying());
  source.SetEnabled(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(BusyVoices(harness), 0);

  source.playOnAwake = false;
  source.SetEnabled(true);
  EXPECT_FALSE(source.isPlaying());
  source.gameObject().SetActive(false);
  // Play on an inactive object starts nothing and logs a warning instead.
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(harness.LoggedCount(LogLevel::Warning, "AudioSource on \"Speaker\" cannot play while it is switched off"),
            1u);
}

TEST(AudioClock, a_source_without_a_clip_warns_once_and_stays_silent) {
  Harness harness;
  AudioSource& source = MakeSource(nullptr);
  for (int i = 0; i < 3; ++i) {
    source.Play();
    source.PlayOneShot(nullptr);
    harness.Step(1);
  }
  // A clip with no samples counts as no clip. The main-clip warning has already been given, so
  // this Play adds no third one.
  source.clip = engine::AudioClip::Create("empty", {}, 1000);
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(harness.LoggedCount(LogLevel::Warning, "AudioSource on \"Speaker\" has no clip to play"), 2u)
      << "once for the main clip, once for one-shots";
}

TEST(AudioClock, a_destroyed_source_gives_its_voices_back) {
  Harness harness;
  AudioSource& source = MakeSource(ToneClip(1.0f));
  source.Play();
  source.PlayOneShot(source.clip);
  engine::Destroy(source.gameObject());
  harness.Step(1);
  EXPECT_EQ(BusyVoices(harness), 0);
  harness.Step(60);  // the clock must not touch the freed source (the address sanitizer watches)
}

TEST(AudioClock, sounds_beyond_the_voice_pool_are_dropped_with_one_warning) {
  Harness harness;
  AudioSource& source = MakeSource(ToneClip(1.0f));
  // The last six one-shots find no free voice and are dropped; the ones already sounding are not
  // cut off for them.
  for (int i = 0; i < engine::VoicePool::kVoiceCount + 6; ++i) source.PlayOneShot(source.clip);
  EXPECT_EQ(BusyVoices(harness), engine::VoicePool::kVoiceCount);
  source.Play();
  // Seven sounds were refused, six one-shots and the Play, yet one warning covers them. The text
  // spells out 64, so it has to change together with kVoiceCount.
  EXPECT_EQ(harness.LoggedCount(LogLevel::Warning,
                                "Audio: all 64 voices are busy; sounds started while none is free are dropped"),
            1u);
  harness.Step(60);
  EXPECT_EQ(BusyVoices(harness), 0);
  source.Play();
  EXPECT_TRUE(source.isPlaying()) << "voices free up again";
}

TEST(AudioClock, a_paused_application_holds_every_sound_even_those_that_ignore_the_listener_pause) {
  Harness harness;
  AudioSource& music = MakeSource(ToneClip(2.0f), "Music");
  music.ignoreListenerPause = true;
  music.Play();
  harness.Step(30);
  const float before = music.time();
  // Goes further than the listener pause: the source's ignoreListenerPause does not exempt it. It
  // is held and not stopped, so isPlaying() stays true.
  harness.engine().SetApplicationPaused(true);  // the window was minimised
  harness.Step(120);
  EXPECT_FLOAT_EQ(music.time(), before);
  EXPECT_TRUE(music.isPlaying());
  harness.engine().SetApplicationPaused(false);
  harness.Step(30);
  EXPECT_NEAR(music.time(), before + 30 * kFrame, kTimeTolerance);
}
