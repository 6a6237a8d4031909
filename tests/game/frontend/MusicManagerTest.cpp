/*
 * Drives the music player through scene loads and volume fades in quarter-second frames, so that a
 * one-second fade has known volumes to compare. MusicFixture registers scenes that build a player,
 * and the tests reach the surviving one through the static MusicManager::Instance, which the first
 * player holds and later copies leave alone. Start loads a scene immediately, while Load requests
 * it and lets the next frame carry it out. Volumes come from the player itself, or from the null
 * backend where the mixer's share matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "game/frontend/MusicManager.h"
#include "tests/engine/audio/AudioFixtures.h"
#include "tests/game/frontend/HeardAudio.h"
#include "tests/support/Harness.h"

using audio_fixtures::ToneClip;
using game::MusicManager;
using testing_support::Harness;

namespace {

constexpr float kQuarter = 0.25f;  // a second's fade in four exact steps

// Two scenes that each bring a music player of their own theme, ducked in "NewGameplay".
struct MusicFixture {
  Harness harness;
  engine::AudioClipPtr menuTheme = ToneClip(30.0f, "MenuTheme");
  engine::AudioClipPtr gameplayTheme = ToneClip(30.0f, "GameplayTheme");
  // The scene callback reads this list when a scene is built, not when it is registered, so a test
  // may replace it after constructing the fixture but before calling Start.
  std::vector<std::string> gameplayScenes{"NewGameplay"};

  MusicFixture() {
    Register("Menu", menuTheme);
    Register("NewGameplay", gameplayTheme);
    Register("Loading", nullptr);
  }
  // A scene with a root and, when `theme` is given, a music player on an object of its own.
  void Register(const std::string& name, engine::AudioClipPtr theme) {
    // The callback outlives this call, so it holds the name and theme by value. It also holds the
    // fixture's address, so the fixture must stay where it is while scenes can load.
    harness.engine().scenes().Register({name, {}, [this, name, theme](engine::World& world) {
                                          world.CreateObject(name);
                                          if (!theme) return;
                                          auto& music = world.CreateObject("Music").AddComponent<MusicManager>();
                                          music.musicClip = theme;
                                          music.gameplaySceneNames = gameplayScenes;
                                        }});
  }
  // The extra frame gets the new player going and takes the first step of its scene's fade.
  void Start(const char* scene) {
    harness.engine().scenes().LoadSceneImmediately(scene);
    Step();
  }
  // Loads at the end of the next frame, as the game does.
  void Load(const char* scene) {
    engine::Scenes::LoadScene(scene);
    Step();
  }
  void Step(int frames = 1) { harness.Step(frames, kQuarter); }
  float Volume() const { return MusicManager::Instance->GetCurrentVolume(); }
  // The current volume is the first entry and frames are stepped only between readings, so four
  // values take three steps. After Load the first entry thus already holds the fade's first step.
  std::vector<float> VolumesOverFrames(int frames) {
    std::vector<float> volumes{Volume()};
    for (int i = 1; i < frames; ++i) {
      Step();
      volumes.push_back(Volume());
    }
    return volumes;
  }
  size_t PlayerCount() {
    std::vector<MusicManager*> players;
    harness.world().FindObjectsOfType(players, true);
    return players.size();
  }
};

}  // namespace

TEST(MusicManager, the_first_player_plays_its_theme_on_the_music_bus_looping_at_normal_volume) {
  MusicFixture fixture;
  fixture.Start("Menu");
  MusicManager* player = MusicManager::Instance;
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->audioSource, nullptr);
  // The source must sit on the player's own object, so that the two survive scene loads together.
  EXPECT_EQ(&player->audioSource->gameObject(), &player->gameObject());
  EXPECT_EQ(player->audioSource->clip, fixture.menuTheme);
  EXPECT_TRUE(player->audioSource->loop);
  EXPECT_EQ(player->audioSource->bus, engine::AudioBus::Music);
  EXPECT_TRUE(player->audioSource->isPlaying());
  EXPECT_EQ(fixture.Volume(), 1.0f);
  EXPECT_FALSE(player->IsGameplayScene("Menu"));
}

TEST(MusicManager, a_later_copy_removes_itself_and_the_first_keeps_its_music_across_scene_loads) {
  MusicFixture fixture;
  fixture.Start("Menu");
  MusicManager* player = MusicManager::Instance;
  fixture.Step(3);
  // The position is kept to compare with later. It must be above zero, or a theme that started
  // over could not be told from one that went on.
  const float before = player->audioSource->time();
  EXPECT_GT(before, 0.0f);

  fixture.Load("Loading");
  fixture.Load("NewGameplay");
  fixture.Step();  // the copy's destroy is carried out
  EXPECT_EQ(MusicManager::Instance, player);
  EXPECT_EQ(fixture.PlayerCount(), 1u);
  EXPECT_EQ(engine::FindObject("Music"), &player->gameObject());
  // The menu theme goes on from where it was: it never started over, and the gameplay theme never played.
  EXPECT_EQ(player->audioSource->clip, fixture.menuTheme);
  // Two loads and one step make three frames, so the theme has moved on by 3 * 0.25 = 0.75 s with
  // no gap at the scene changes.
  EXPECT_FLOAT_EQ(player->audioSource->time(), before + 3 * kQuarter);
  EXPECT_EQ(heard_audio::HeardClips(fixture.harness), std::vector<const engine::AudioClip*>{fixture.menuTheme.get()});
}

TEST(MusicManager, a_gameplay_scene_ducks_the_music_over_the_fade_and_another_scene_brings_it_back) {
  MusicFixture fixture;
  fixture.Start("Menu");
  fixture.Step(4);  // the menu's own load fades to the normal volume it already has

  fixture.Load("NewGameplay");
  // The fade takes its first step in the frame the scene loads, and lands on the duck a second later.
  const std::vector<float> down = fixture.VolumesOverFrames(4);
  // The way from 1.0 to 0.3 is 0.7, which is 0.175 for each quarter second: 0.825, 0.65, 0.475,
  // 0.3.
  EXPECT_THAT(down, testing::Pointwise(testing::FloatEq(), {0.825f, 0.65f, 0.475f, 0.3f}));
  // The fade still counts as running in the frame that reaches the target, and is over one frame
  // later. The exact comparison that follows holds because the volume ends on the target itself.
  EXPECT_TRUE(MusicManager::Instance->IsFading());
  fixture.Step();
  EXPECT_FALSE(MusicManager::Instance->IsFading());
  EXPECT_EQ(fixture.Volume(), 0.3f);

  fixture.Load("Menu");
  const std::vector<float> up = fixture.VolumesOverFrames(4);
  EXPECT_THAT(up, testing::Pointwise(testing::FloatEq(), {0.475f, 0.65f, 0.825f, 1.0f}));
  fixture.Step();
  EXPECT_FALSE(MusicManager::Instance->IsFading());
}

TEST(MusicManager, the_duck_multiplies_with_the_music_bus_and_the_master_volume) {
  MusicFixture fixture;
  auto& mixer = fixture.harness.engine().GetOrAddSystem<engine::AudioSystem>().mixer();
  // The mixer is set before the scene starts. GetCurrentVolume leaves its factors out and stays at
  // 0.3, while the backend hears 0.3 * 0.5 * 0.8 = 0.12.
  mixer.SetBusVolume(engine::AudioBus::Music, 0.5f);
  mixer.SetMasterVolume(0.8f);
  fixture.Start("NewGameplay");  // a game started on the gameplay scene ducks from the start
  fixture.Step(5);
  EXPECT_EQ(fixture.Volume(), 0.3f);
  const auto heard = heard_audio::Heard(fixture.harness);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_FLOAT_EQ(heard[0].gain, 0.3f * 0.5f * 0.8f);
}

TEST(MusicManager, with_the_default_scene_list_the_game_s_gameplay_scene_is_not_ducked) {
  MusicFixture fixture;
  // The default list is read from a player built outside the world, and put in place before Start
  // so that the scenes' players receive it.
  fixture.gameplayScenes = MusicManager{}.gameplaySceneNames;
  ASSERT_EQ(fixture.gameplayScenes, std::vector<std::string>{"Gameplay"});
  fixture.Start("Menu");
  fixture.Load("NewGameplay");
  fixture.Step(5);
  EXPECT_EQ(fixture.Volume(), 1.0f);
  EXPECT_TRUE(MusicManager::Instance->IsGameplayScene("Gameplay"));
  // Scene names are matched by exact spelling, including case.
  EXPECT_FALSE(MusicManager::Instance->IsGameplayScene("gameplay"));
  EXPECT_FALSE(MusicManager::Instance->IsGameplayScene("NewGameplay"));
}

TEST(MusicManager, a_new_fade_replaces_the_running_one_from_the_volume_reached) {
  MusicFixture fixture;
  fixture.Start("Menu");
  fixture.Step(4);
  // FadeToVolume takes its first step within the call, so the volume drops from 1.0 to 0.75 before
  // another frame runs.
  MusicManager::Instance->FadeToVolume(0.0f);  // 0.75 at once
  fixture.Step();                              // 0.5
  MusicManager::Instance->FadeToVolume(1.0f);
  // The new fade sets out from 0.5 and covers the remaining 0.5 over a full duration, 0.125 a
  // step: 0.625 in the call, then 0.75, 0.875 and 1.0.
  EXPECT_THAT(fixture.VolumesOverFrames(4), testing::Pointwise(testing::FloatEq(), {0.625f, 0.75f, 0.875f, 1.0f}));
  // Another second passes to show that the replaced fade no longer pulls the volume towards 0.
  fixture.Step(4);
  EXPECT_EQ(fixture.Volume(), 1.0f);
}

TEST(MusicManager, set_volume_immediately_clamps_and_cancels_a_running_fade) {
  struct Case {
    float asked;
    float set;
  };
  // NaN needs a rule of its own, because it compares false with both bounds and an ordinary clamp
  // would pass it through. Here it has to end as silence.
  const Case cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.4f, 0.4f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    MusicFixture fixture;
    fixture.Start("Menu");
    MusicManager::Instance->FadeToVolume(0.6f);
    MusicManager::Instance->SetVolumeImmediately(c.asked);
    EXPECT_FALSE(MusicManager::Instance->IsFading());
    // Six frames are longer than the four a fade takes, so a fade that had survived would have
    // moved the volume to its own target by now.
    fixture.Step(6);
    EXPECT_EQ(fixture.Volume(), c.set);
  }
}

TEST(MusicManager, fades_that_cannot_run_land_at_once_and_targets_are_clamped) {
  // None of these durations gives a usable fraction of progress per frame, so the volume must jump
  // straight to its target with no fade left running.
  const float durations[] = {0.0f, -1.0f, std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};
  for (float duration : durations) {
    SCOPED_TRACE(duration);
    MusicFixture fixture;
    fixture.Start("Menu");
    MusicManager::Instance->fadeDuration = duration;
    MusicManager::Instance->FadeToVolume(0.2f);
    EXPECT_EQ(fixture.Volume(), 0.2f);
    EXPECT_FALSE(MusicManager::Instance->IsFading());
    // The target is limited as well: 3.0 lands on 1.0.
    MusicManager::Instance->FadeToVolume(3.0f);
    EXPECT_EQ(fixture.Volume(), 1.0f);
  }
}

TEST(MusicManager, a_destroyed_player_leaves_the_place_free_for_the_next_scene_s_player) {
  MusicFixture fixture;
  fixture.Start("Menu");
  MusicManager* first = MusicManager::Instance;
  // The destroy is carried out during the following step, and Instance must be null after it, or
  // the next scene's player would take itself for a copy.
  engine::Destroy(first->gameObject());
  fixture.Step();
  EXPECT_EQ(MusicManager::Instance, nullptr);
  fixture.Load("NewGameplay");
  fixture.Step();  // the new player starts
  ASSERT_NE(MusicManager::Instance, nullptr);
  EXPECT_EQ(MusicManager::Instance->audioSource->clip, fixture.gameplayTheme);
  EXPECT_TRUE(MusicManager::Instance->audioSource->isPlaying());
}

TEST(MusicManager, a_removed_copy_hears_no_scene_loads) {
  MusicFixture fixture;
  fixture.Start("Menu");
  fixture.Load("NewGameplay");
  fixture.Step(5);
  fixture.Load("Menu");  // brings one more copy, which goes as well
  fixture.Step(5);
  EXPECT_EQ(fixture.PlayerCount(), 1u);
  EXPECT_EQ(fixture.Volume(), 1.0f);
  // This warning would mean that a copy on its way out had still reacted to the scene load and
  // tried to fade.
  EXPECT_FALSE(fixture.harness.Logged(engine::LogLevel::Warning,
                                      "MusicManager on 'Music' is not the music player; its fade is ignored"));
}
