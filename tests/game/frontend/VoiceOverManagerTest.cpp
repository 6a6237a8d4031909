/*
 * Asks a voice player for lines by category and checks which clips are really sounding after the
 * next frame. The fixture puts the player and its audio source on one object, a request picks a
 * clip from the category's group, and the harness reports what is heard. Voices overlap, so a
 * check that expects a single clip first stops the source. Requests that cannot be met are checked
 * through silence and the logged warning.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "game/frontend/VoiceOverManager.h"
#include "tests/engine/audio/AudioFixtures.h"
#include "tests/game/frontend/HeardAudio.h"
#include "tests/support/Harness.h"

using audio_fixtures::ToneClip;
using engine::AudioClip;
using engine::LogLevel;
using game::VoiceCategory;
using game::VoiceClipGroup;
using game::VoiceOverManager;
using testing_support::Harness;

namespace {

// A voice player with its source on one object, built the way scenes are.
struct VoiceFixture {
  Harness harness;
  VoiceOverManager* voices = nullptr;
  engine::AudioSource* source = nullptr;

  // Takes the groups by value and moves them into the player. With withSource false the source
  // pointer stays null and is handed on as such, which gives a player with nothing to play
  // through.
  explicit VoiceFixture(std::vector<VoiceClipGroup> groups, bool withSource = true) {
    harness.world().BeginBuild();
    engine::GameObject& speaker = harness.world().CreateObject("Survivor");
    if (withSource) {
      source = &speaker.AddComponent<engine::AudioSource>();
      source->playOnAwake = false;
    }
    voices = &speaker.AddComponent<VoiceOverManager>();
    voices->audioSource = source;
    voices->voiceGroups = std::move(groups);
    harness.world().EndBuild();
  }
  // The clips sounding after a frame.
  std::vector<const AudioClip*> HeardAfterAFrame() {
    // The frame has to run before listening, since the clips are gathered from what the harness
    // has heard.
    harness.Step();
    return heard_audio::HeardClips(harness);
  }
};

// Names each clip by its prefix and index, so Clips("Player", 3) gives Player0, Player1 and
// Player2.
std::vector<engine::AudioClipPtr> Clips(const std::string& prefix, int count) {
  std::vector<engine::AudioClipPtr> clips;
  for (int i = 0; i < count; ++i) clips.push_back(ToneClip(2.0f, prefix + std::to_string(i)));
  return clips;
}

}  // namespace

TEST(VoiceOverManager, says_the_clip_of_the_category_the_shared_random_picks_over_a_voice_still_playing) {
  const auto player = Clips("Player", 3);
  const auto sergeant = Clips("Sergeant", 1);
  VoiceFixture fixture({{VoiceCategory::Player, player}, {VoiceCategory::Sergeant, sergeant}});
  fixture.harness.Step();  // started

  // The queued draw of 2 selects the third of the three clips, Player2.
  fixture.harness.QueueRandom({2});
  fixture.voices->PlayVoice(VoiceCategory::Player);
  EXPECT_EQ(fixture.HeardAfterAFrame(), std::vector<const AudioClip*>{player[2].get()});

  // Nothing stops the source in between, so Player2 must still sound beside the new line. The
  // sergeant has a single clip, so the pick is certain without a queued draw.
  fixture.voices->PlayVoice(VoiceCategory::Sergeant);
  const auto heard = fixture.HeardAfterAFrame();
  EXPECT_EQ(heard.size(), 2u);
  // Both clips are searched for because their order in the list is not part of the rule.
  EXPECT_NE(std::find(heard.begin(), heard.end(), player[2].get()), heard.end());
  EXPECT_NE(std::find(heard.begin(), heard.end(), sergeant[0].get()), heard.end());
}

TEST(VoiceOverManager, every_clip_of_a_category_comes_up_and_nothing_else_does) {
  const auto arrival = Clips("Arrival", 3);
  VoiceFixture fixture({{VoiceCategory::NPC_Arrival, arrival}, {VoiceCategory::NPC_SafeZone, Clips("Safe", 2)}});
  std::map<const AudioClip*, int> counts;
  for (int i = 0; i < 300; ++i) {
    // Silences the previous line; otherwise it would sound on over the new one and more than one
    // clip would be heard.
    fixture.source->Stop();
    fixture.voices->PlayVoice(VoiceCategory::NPC_Arrival);
    const auto heard = fixture.HeardAfterAFrame();
    // Stops the test before heard[0] is read from a list that might be empty.
    ASSERT_EQ(heard.size(), 1u);
    ++counts[heard[0]];
  }
  ASSERT_EQ(counts.size(), 3u);
  // An even pick gives about 100 of the 300 to each clip, with a spread of about 8, so 60 leaves
  // ample room for chance.
  for (const auto& clip : arrival) EXPECT_GT(counts[clip.get()], 60) << clip->name();
}

TEST(VoiceOverManager, of_two_groups_for_one_category_the_first_wins) {
  const auto first = Clips("First", 1);
  VoiceFixture fixture({{VoiceCategory::Sergeant, first}, {VoiceCategory::Sergeant, Clips("Second", 1)}});
  // Repeated because a random choice between the two groups could find the first one by luck; five
  // times in a row would happen once in 32 runs.
  for (int i = 0; i < 5; ++i) {
    fixture.source->Stop();
    fixture.voices->PlayVoice(VoiceCategory::Sergeant);
    EXPECT_EQ(fixture.HeardAfterAFrame(), std::vector<const AudioClip*>{first[0].get()});
  }
}

TEST(VoiceOverManager, a_line_asked_for_before_the_player_starts_is_said) {
  const auto arrival = Clips("Arrival", 1);
  VoiceFixture fixture({{VoiceCategory::NPC_Arrival, arrival}});
  // No frame has run since the scene was built, so the request must survive until the player has
  // started.
  fixture.voices->PlayVoice(VoiceCategory::NPC_Arrival);
  EXPECT_EQ(fixture.HeardAfterAFrame(), std::vector<const AudioClip*>{arrival[0].get()});
}

TEST(VoiceOverManager, categories_without_clips_are_logged_with_their_name_and_nothing_plays) {
  struct Case {
    VoiceCategory asked;
    const char* warning;
  };
  const Case cases[] = {
      {VoiceCategory::NPC_Arrival, "No voice clips assigned for category: NPC_Arrival"},    // empty group
      {VoiceCategory::NPC_SafeZone, "No voice clips assigned for category: NPC_SafeZone"},  // no group
      {static_cast<VoiceCategory>(17), "No voice clips assigned for category: 17"},         // no such category
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning);
    // The Player group does have a clip, so a fallback to another category would be heard instead
    // of silence.
    VoiceFixture fixture({{VoiceCategory::NPC_Arrival, {}}, {VoiceCategory::Player, Clips("Player", 1)}});
    fixture.harness.Step();
    fixture.voices->PlayVoice(c.asked);
    // Listening steps one more frame, and the warning count of one then shows that it is logged
    // per request and not per frame.
    EXPECT_TRUE(fixture.HeardAfterAFrame().empty());
    EXPECT_EQ(fixture.harness.LoggedCount(LogLevel::Warning, c.warning), 1u);
  }
}

TEST(VoiceOverManager, without_a_source_it_warns_and_says_nothing) {
  VoiceFixture fixture({{VoiceCategory::Player, Clips("Player", 1)}}, false);
  fixture.harness.Step();
  fixture.voices->PlayVoice(VoiceCategory::Player);
  EXPECT_TRUE(fixture.HeardAfterAFrame().empty());
  EXPECT_EQ(fixture.harness.LoggedCount(LogLevel::Warning, "AudioSource is not assigned!"), 1u);
}
