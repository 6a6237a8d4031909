/*
 * Checks which clips the game's audio components hold and which are heard once scenes, prefabs and
 * helpers have built them. Each test starts its own Harness, builds a scene or a single object,
 * steps frames, and then looks at the component or at HeardClips. The voice tests compare two
 * lists: GroupClips gives what a voice player would offer and CatalogueClips what the catalogue
 * holds for the same category and body. Clips are matched by pointer there, so an equal-sounding
 * copy would not pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/Scenes.h"
#include "content/presentation/Audio.h"
#include "content/sound/SoundEffects.h"
#include "content/sound/VoiceCatalogue.h"
#include "content/survivors/SurvivorTemplates.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/http/HttpClient.h"
#include "engine/settings/SettingsStore.h"
#include "game/frontend/AudioManager.h"
#include "game/frontend/MusicManager.h"
#include "game/frontend/VoiceOverManager.h"
#include "game/survivors/NPCMeta.h"
#include "tests/game/frontend/HeardAudio.h"
#include "tests/support/Harness.h"

using content::sound::SurvivorVoice;
using content::sound::VoiceCatalogue;
using engine::AudioBus;
using game::VoiceCategory;
using testing_support::Harness;

namespace {

// Gives the clip set on the music player's source, whether or not it is playing, so the tests ask
// isPlaying separately. The result is null when no MusicManager exists or its source has no clip.
const engine::AudioClip* MusicHeard() {
  return game::MusicManager::Instance ? game::MusicManager::Instance->audioSource->clip.get() : nullptr;
}

// The clips of a voice player's group for `category`, in order (fetched as its first line would).
std::vector<engine::AudioClipPtr> GroupClips(const game::VoiceOverManager& voices, VoiceCategory category) {
  // The first group of the category decides the result. Its fetchClips function, when set, wins
  // over the stored clips list.
  for (const auto& group : voices.voiceGroups) {
    if (group.category == category) return group.fetchClips ? group.fetchClips() : group.clips;
  }
  // A category without a group looks the same to the caller as a group with no clips.
  return {};
}

// Keeps only the clip pointers, in catalogue order, so the result can be compared directly with
// that of GroupClips.
std::vector<engine::AudioClipPtr> CatalogueClips(VoiceCategory category, SurvivorVoice voice) {
  std::vector<engine::AudioClipPtr> clips;
  for (const auto& spoken : VoiceCatalogue::ClipsOnDemand(category, voice)) clips.push_back(spoken.clip);
  return clips;
}

}  // namespace

TEST(SceneAudio, the_menu_theme_plays_on_into_the_gameplay_scene_and_is_ducked_there) {
  Harness harness;
  // The menu starts the connectivity check: with no network it sends nothing off this machine.
  harness.engine().GetOrAddSystem<engine::http::HttpClient>().OverrideReachability(false);
  // Scenes are loaded by name below, so they have to be registered with this engine first.
  content::RegisterScenes(harness.engine().scenes());
  ASSERT_TRUE(harness.engine().scenes().LoadSceneImmediately(content::kMenuScene));
  harness.Step();
  ASSERT_NE(MusicHeard(), nullptr);
  EXPECT_EQ(MusicHeard()->name(), "MenuTheme");
  EXPECT_TRUE(game::MusicManager::Instance->audioSource->isPlaying());
  EXPECT_EQ(game::MusicManager::Instance->GetCurrentVolume(), 1.0f);

  // Unlike the immediate load above, this request is given stepped frames to take effect, and the
  // same 1.2 seconds cover the fade. The volume check below is exact, so the fade must have
  // arrived at gameplayMinVolume by then, not just be on its way.
  engine::Scenes::LoadScene(content::kGameplayScene);
  harness.StepSeconds(1.2f);
  EXPECT_EQ(MusicHeard()->name(), "MenuTheme");
  EXPECT_EQ(game::MusicManager::Instance->GetCurrentVolume(), game::MusicManager::Instance->gameplayMinVolume);
  // The right clip name alone would not show that the menu's player lived on. A second
  // MusicManager brought in by the gameplay scene would make this count 2.
  std::vector<game::MusicManager*> players;
  harness.world().FindObjectsOfType(players, true);
  EXPECT_EQ(players.size(), 1u);
}

TEST(SceneAudio, every_sound_effect_can_be_played_by_name_the_click_on_the_interface_bus) {
  Harness harness;
  game::AudioManager& sounds = content::AddSoundEffects(harness.world(), nullptr);
  // Equal sizes, together with the search by name below, mean that an effect missing from the
  // player or an extra entry in it fails the test.
  ASSERT_EQ(sounds.sounds.size(), content::sound::EffectList().size());
  for (const content::sound::EffectInfo& effect : content::sound::EffectList()) {
    SCOPED_TRACE(std::string(effect.name));
    // A name that is not found gives end(), which must be ruled out before the entry is read.
    const auto entry = std::find_if(sounds.sounds.begin(), sounds.sounds.end(),
                                    [&](const game::Sound& sound) { return sound.name == effect.name; });
    ASSERT_NE(entry, sounds.sounds.end());
    ASSERT_NE(entry->clip, nullptr);
    EXPECT_EQ(entry->loop, effect.loops);
    EXPECT_EQ(entry->bus, effect.name == "Click" ? AudioBus::Interface : AudioBus::Effects);
  }
  sounds.Play("ScanComplete");
  harness.Step();
  // The count is asserted before element 0 is read, and it also shows that building the player
  // started no other sound.
  ASSERT_EQ(heard_audio::HeardClips(harness).size(), 1u);
  EXPECT_EQ(heard_audio::HeardClips(harness)[0]->name(), "ScanComplete");
}

TEST(SceneAudio, a_survivor_copy_speaks_the_lines_of_its_body_type_through_its_voice_child) {
  Harness harness;
  // The test works on an instantiated copy, so it also covers the copy's reference to its own
  // child, which the pointer comparison below checks.
  engine::GameObject& survivor = harness.world().Instantiate(content::FemaleSurvivorPrefab());
  auto* built = survivor.GetComponent<game::VoiceOverManager>();
  ASSERT_NE(built, nullptr);  // the template gives every survivor its voice player
  game::VoiceOverManager& voices = *built;
  engine::Transform* voiceChild = survivor.transform().Find("Voice");
  ASSERT_NE(voiceChild, nullptr);
  EXPECT_EQ(voices.audioSource, voiceChild->gameObject().GetComponent<engine::AudioSource>());
  EXPECT_EQ(voices.audioSource->bus, AudioBus::Voice);
  for (VoiceCategory category : {VoiceCategory::NPC_Arrival, VoiceCategory::NPC_Quarantine,
                                 VoiceCategory::NPC_Liquidation, VoiceCategory::NPC_SafeZone}) {
    SCOPED_TRACE(std::string(game::VoiceCategoryName(category)));
    const auto clips = GroupClips(voices, category);
    // Two empty lists would also be equal, so this check gives the comparison below its meaning.
    EXPECT_FALSE(clips.empty());
    EXPECT_EQ(clips, CatalogueClips(category, SurvivorVoice::Female));
  }
  // A survivor must offer none of the inspector's lines. Having no Player group and having an
  // empty one both satisfy this.
  EXPECT_TRUE(GroupClips(voices, VoiceCategory::Player).empty());

  voices.PlayVoice(VoiceCategory::NPC_Quarantine);
  harness.Step();
  // Exactly one clip may be heard, so a second voice started by the copy itself would fail here.
  const auto heard = heard_audio::HeardClips(harness);
  ASSERT_EQ(heard.size(), 1u);
  const auto female = CatalogueClips(VoiceCategory::NPC_Quarantine, SurvivorVoice::Female);
  // The test does not fix which line of the category is picked: any of the female quarantine clips
  // will do, matched by address.
  EXPECT_TRUE(std::any_of(female.begin(), female.end(), [&](const auto& clip) { return clip.get() == heard[0]; }));
}

TEST(SceneAudio, the_inspector_s_voice_player_holds_the_inspector_s_and_the_sergeant_s_lines) {
  Harness harness;
  engine::GameObject& controller = harness.world().CreateObject("GameManager");
  game::VoiceOverManager& voices = content::AddInspectorVoiceOver(controller);
  ASSERT_NE(voices.audioSource, nullptr);
  EXPECT_EQ(voices.audioSource->bus, AudioBus::Voice);
  // The catalogue lookup needs a body type even for the inspector and the sergeant, and these
  // tests pass Male for both.
  EXPECT_EQ(GroupClips(voices, VoiceCategory::Player), CatalogueClips(VoiceCategory::Player, SurvivorVoice::Male));
  EXPECT_EQ(GroupClips(voices, VoiceCategory::Sergeant), CatalogueClips(VoiceCategory::Sergeant, SurvivorVoice::Male));
  EXPECT_FALSE(GroupClips(voices, VoiceCategory::Player).empty());
}

TEST(SceneAudio, loading_the_gameplay_scene_speaks_only_the_announcement_and_a_survivor_speaks_on_demand) {
  Harness harness;
  engine::Settings::SetString("ScanningIntro", "Done");  // a run that plays no intro speaks none of its lines
  content::RegisterScenes(harness.engine().scenes());
  // LinesSpoken is shared by the whole process, so only its growth during the load says something
  // about this test.
  const size_t before = VoiceCatalogue::LinesSpoken();
  ASSERT_TRUE(harness.engine().scenes().LoadSceneImmediately(content::kGameplayScene));
  harness.Step();
  // The script's line count is an upper limit: a load that speaks fewer new lines, or none, passes
  // too. Speaking survivor lines ahead of need would push the count over it.
  EXPECT_LE(VoiceCatalogue::LinesSpoken() - before, content::sound::AnnouncementScript().lines.size());

  std::vector<game::VoiceOverManager*> players;
  game::VoiceOverManager* survivor = nullptr;
  // The line sends its first survivor out a moment after the load.
  for (int frame = 0; frame < 1200 && survivor == nullptr; ++frame) {
    harness.Step();
    harness.world().FindObjectsOfType(players, true);
    for (game::VoiceOverManager* player : players) {
      // Only survivors carry NPCMeta, which tells them from the inspector's player, and inactive
      // objects are passed over because they are not out in the line. There is no break, so the
      // last match in a frame is the one kept.
      if (player->gameObject().activeInHierarchy() && player->gameObject().GetComponent<game::NPCMeta>()) {
        survivor = player;
      }
    }
  }
  // Null here means that 1200 frames passed without an active survivor.
  ASSERT_NE(survivor, nullptr);
  ASSERT_GE(players.size(), 2u);  // the inspector's as well
  // Female survivors use the female lines and every other npcType the male ones, so the expected
  // clips follow whichever survivor came out first.
  const auto voice = survivor->gameObject().GetComponent<game::NPCMeta>()->npcType == game::NPCType::Female
                         ? SurvivorVoice::Female
                         : SurvivorVoice::Male;
  survivor->PlayVoice(VoiceCategory::NPC_Arrival);
  harness.Step();
  const auto heard = heard_audio::HeardClips(harness);
  const auto own = CatalogueClips(VoiceCategory::NPC_Arrival, voice);
  // Other sounds may be playing in the running scene, so it is enough that one of the survivor's
  // own arrival clips is among those heard.
  EXPECT_TRUE(std::any_of(own.begin(), own.end(), [&](const auto& clip) {
    return std::find(heard.begin(), heard.end(), clip.get()) != heard.end();
  }));
}
