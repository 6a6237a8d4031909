/*
 * Checks how the manager turns a list of named sounds into audio sources on its own object and
 * plays or stops them by name. The fixture fills the list between BeginBuild and EndBuild, so
 * awake finds it and gives each entry a source. Play and Stop then act on the first entry whose
 * name matches exactly, and the tests step quarter-second frames and read the source's position or
 * the clips heard.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "game/frontend/AudioManager.h"
#include "tests/engine/audio/AudioFixtures.h"
#include "tests/game/frontend/HeardAudio.h"
#include "tests/support/Harness.h"

using audio_fixtures::ToneClip;
using engine::LogLevel;
using game::AudioManager;
using game::Sound;
using testing_support::Harness;

namespace {

// Exact in binary, so positions such as 0.75 add up without rounding.
constexpr float kQuarter = 0.25f;

// A scene's sound list on one manager, built the way scenes are so awake sees the list.
struct SoundsFixture {
  Harness harness;
  AudioManager* manager = nullptr;

  explicit SoundsFixture(std::vector<Sound> sounds, bool runOnPause = false) {
    harness.world().BeginBuild();
    manager = &harness.world().CreateObject("AudioManager").AddComponent<AudioManager>();
    manager->sounds = std::move(sounds);
    manager->RunOnPause = runOnPause;
    harness.world().EndBuild();
  }
  // Needs an entry that already has its source, from awake or from a first Play; before that the
  // pointer is null.
  engine::AudioSource& source(size_t index) const { return *manager->sounds[index].source; }
  void Step(int frames = 1) { harness.Step(frames, kQuarter); }
};

Sound Named(std::string name, float seconds, float volume = 1.0f, bool loop = false) {
  // The last field is the source, left null for the manager to fill in.
  return Sound{name, ToneClip(seconds, name), volume, loop, engine::AudioBus::Effects, nullptr};
}

}  // namespace

TEST(AudioManager, gives_every_sound_a_source_of_its_own_with_its_clip_volume_loop_and_bus) {
  Sound click = Named("Click", 0.1f, 0.6f);
  // Differs from the Effects bus that Named sets, so a manager that used one fixed bus for its
  // sources would fail.
  click.bus = engine::AudioBus::Interface;
  SoundsFixture fixture({click, Named("ScannerHum", 1.0f, 0.4f, true)});
  for (size_t i = 0; i < 2; ++i) {
    const Sound& sound = fixture.manager->sounds[i];
    ASSERT_NE(sound.source, nullptr);
    EXPECT_EQ(&sound.source->gameObject(), &fixture.manager->gameObject());
    EXPECT_EQ(sound.source->clip, sound.clip);
    EXPECT_EQ(sound.source->volume, sound.volume);
    EXPECT_EQ(sound.source->loop, sound.loop);
    EXPECT_EQ(sound.source->bus, sound.bus);
    // Checked for the looping hum as well: getting a source does not start a sound.
    EXPECT_FALSE(sound.source->isPlaying());
  }
  EXPECT_NE(fixture.manager->sounds[0].source, fixture.manager->sounds[1].source);
}

TEST(AudioManager, a_sound_asked_for_before_the_manager_starts_plays_at_once) {
  SoundsFixture fixture({Named("ScanComplete", 0.5f)});
  // No frame has been stepped since EndBuild, so the manager is awake but has not had its first
  // update.
  fixture.manager->Play("ScanComplete");  // a scanner finishing in the scene's first frame
  fixture.Step();
  EXPECT_TRUE(fixture.source(0).isPlaying());
  EXPECT_EQ(heard_audio::HeardClips(fixture.harness),
            std::vector<const engine::AudioClip*>{fixture.manager->sounds[0].clip.get()});
}

TEST(AudioManager, playing_a_sound_that_plays_starts_it_again_from_the_beginning) {
  SoundsFixture fixture({Named("Alarm", 2.0f)});
  fixture.manager->Play("Alarm");
  fixture.Step(3);
  EXPECT_FLOAT_EQ(fixture.source(0).time(), 0.75f);
  fixture.manager->Play("Alarm");
  fixture.Step();
  // One frame after the restart. Without a rewind the position would be 1.0, a fourth frame on top
  // of the 0.75.
  EXPECT_FLOAT_EQ(fixture.source(0).time(), 0.25f);
  fixture.Step();
  // The position goes on from 0.25, so the rewind happens once per Play and not in each frame.
  EXPECT_FLOAT_EQ(fixture.source(0).time(), 0.5f);
}

TEST(AudioManager, of_two_sounds_with_one_name_only_the_first_is_played_and_stopped) {
  SoundsFixture fixture({Named("Click", 1.0f), Named("Click", 1.0f)});
  // Played directly on its source, past the lookup by name, so that a Stop reaching both entries
  // would silence it.
  fixture.source(1).Play();  // the second plays on its own; the manager must leave it alone
  fixture.manager->Play("Click");
  fixture.Step();
  EXPECT_TRUE(fixture.source(0).isPlaying());
  fixture.manager->Stop("Click");
  fixture.Step();
  EXPECT_FALSE(fixture.source(0).isPlaying());
  EXPECT_TRUE(fixture.source(1).isPlaying());
}

TEST(AudioManager, play_click_plays_the_sound_named_click) {
  SoundsFixture fixture({Named("ScanComplete", 1.0f), Named("Click", 1.0f)});
  fixture.manager->PlayClick();
  fixture.Step();
  EXPECT_FALSE(fixture.source(0).isPlaying());
  EXPECT_TRUE(fixture.source(1).isPlaying());
}

TEST(AudioManager, a_name_that_matches_nothing_exactly_is_logged_and_nothing_plays) {
  SoundsFixture fixture({Named("Click", 1.0f)});
  fixture.manager->Play("click");
  fixture.manager->Stop("Boom");
  fixture.manager->PlayClick();
  // Stopped before a frame is stepped, so the click is never heard, and the exact name logs no
  // warning in either call.
  fixture.manager->Stop("Click");
  fixture.Step();
  EXPECT_EQ(fixture.harness.LoggedCount(LogLevel::Warning, "Sound: click not found"), 1u);
  EXPECT_EQ(fixture.harness.LoggedCount(LogLevel::Warning, "Sound: Boom not found"), 1u);
  EXPECT_FALSE(fixture.harness.Logged(LogLevel::Warning, "Sound: Click not found"));
  EXPECT_TRUE(heard_audio::Heard(fixture.harness).empty());
}

TEST(AudioManager, with_run_on_pause_its_sounds_go_on_through_the_pause_of_the_game_audio) {
  for (bool runOnPause : {false, true}) {
    SCOPED_TRACE(runOnPause);
    SoundsFixture fixture({Named("Click", 2.0f)}, runOnPause);
    fixture.manager->PlayClick();
    fixture.Step();
    engine::AudioListener::SetPause(true);
    fixture.Step(2);
    // One frame plays before the pause and two during it: 0.25 + 0.5 = 0.75 when the sounds run
    // on, otherwise the position stays at 0.25.
    EXPECT_FLOAT_EQ(fixture.source(0).time(), runOnPause ? 0.75f : 0.25f);
    // The pause is set through a static call and not on this fixture, so it is lifted before the
    // next round builds its own.
    engine::AudioListener::SetPause(false);
  }
}

TEST(AudioManager, a_sound_listed_after_awake_gets_its_source_when_first_asked_for) {
  SoundsFixture fixture({});
  // Awake saw an empty list, so this entry still has a null source when Play looks it up.
  fixture.manager->sounds.push_back(Named("Reward", 1.0f));
  fixture.manager->Play("Reward");
  fixture.Step();
  ASSERT_NE(fixture.manager->sounds[0].source, nullptr);
  EXPECT_TRUE(fixture.source(0).isPlaying());
}
