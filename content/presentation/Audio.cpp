/*
 * Builds a scene's audio objects and fills them with clips. Sound effects and themes sit in
 * function-local statics, so the worlds built in one process share them. Voice lines take a lazier
 * path: each voice group carries a callback that asks the catalogue for its clips when it is
 * called. The inspector and survivor builders both go through AddVoiceOver for the source and
 * GroupOf for the groups, and differ in the source they pick, the categories and the voice.
 */
#include "content/presentation/Audio.h"

#include <map>
#include <string>

#include "content/Scenes.h"
#include "content/sound/Music.h"
#include "content/sound/SoundEffects.h"
#include "content/sound/VoiceCatalogue.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/frontend/AudioManager.h"
#include "game/frontend/MusicManager.h"
#include "game/frontend/VoiceOverManager.h"

namespace content {
namespace {

using game::VoiceCategory;
using sound::SurvivorVoice;
using sound::VoiceCatalogue;

// Made once per process: every scene load after the first reuses the clips.
const sound::SoundEffects& Effects() {
  static const sound::SoundEffects effects = sound::SoundEffects::Make();
  return effects;
}

// Loads a theme on its first request and serves it from the map afterwards. The transparent
// comparator lets find take the string_view without building a string. Map nodes do not move on
// insertion, so a returned reference stays good when other themes are added.
const engine::AudioClipPtr& Theme(std::string_view name) {
  static std::map<std::string, engine::AudioClipPtr, std::less<>> themes;
  auto found = themes.find(name);
  if (found == themes.end()) found = themes.emplace(std::string(name), sound::LoadTheme(name)).first;
  return found->second;
}

// A group that has the catalogue speak its clips on its first line, so building a voice player speaks nothing.
game::VoiceClipGroup GroupOf(VoiceCategory category, SurvivorVoice voice) {
  game::VoiceClipGroup group{category, {}, {}};
  // Category and voice are captured by value because the callback runs after this function has
  // returned and its parameters are gone.
  group.fetchClips = [category, voice] {
    std::vector<engine::AudioClipPtr> clips;
    for (const sound::VoiceClip& spoken : VoiceCatalogue::ClipsOnDemand(category, voice)) clips.push_back(spoken.clip);
    return clips;
  };
  return group;
}

game::VoiceOverManager& AddVoiceOver(engine::GameObject& owner, engine::AudioSource& source) {
  source.playOnAwake = false;
  source.bus = engine::AudioBus::Voice;
  auto& voiceOver = owner.AddComponent<game::VoiceOverManager>();
  // The player keeps a plain pointer to the source, which may sit on a child object, so the source
  // has to live as long as the player uses it.
  voiceOver.audioSource = &source;
  return voiceOver;
}

}  // namespace

game::AudioManager& AddSoundEffects(engine::World& world, engine::Transform* parent) {
  engine::GameObject& object = world.CreateObject("AudioManager", parent);
  auto& manager = object.AddComponent<game::AudioManager>();
  for (const sound::EffectInfo& effect : sound::EffectList()) {
    // The reference is used only within this pass; the next emplace_back may move the entries.
    game::Sound& entry = manager.sounds.emplace_back();
    entry.name = std::string(effect.name);
    entry.clip = Effects().Find(effect.name);
    entry.loop = effect.loops;
    entry.bus = effect.name == "Click" ? engine::AudioBus::Interface : engine::AudioBus::Effects;
  }
  return manager;
}

game::MusicManager& AddMusic(engine::World& world, std::string_view theme) {
  auto& music = world.CreateObject("MusicManager").AddComponent<game::MusicManager>();
  music.musicClip = Theme(theme);
  music.gameplaySceneNames = {kGameplayScene};
  return music;
}

void AddSceneAudio(engine::World& world, engine::Transform* parent, std::string_view theme) {
  AddSoundEffects(world, parent);
  AddMusic(world, theme);
}

game::VoiceOverManager& AddInspectorVoiceOver(engine::GameObject& owner) {
  auto& voiceOver = AddVoiceOver(owner, owner.AddComponent<engine::AudioSource>());
  for (VoiceCategory category : {VoiceCategory::Player, VoiceCategory::Sergeant}) {
    voiceOver.voiceGroups.push_back(GroupOf(category, SurvivorVoice::Male));
  }
  return voiceOver;
}

game::VoiceOverManager& AddSurvivorVoiceOver(engine::GameObject& survivor, game::NPCType bodyType) {
  engine::Transform* voiceChild = survivor.transform().Find("Voice");
  // A "Voice" child without an audio source gives null here too, so it takes the same fallback as
  // a missing child.
  engine::AudioSource* source = voiceChild ? voiceChild->gameObject().GetComponent<engine::AudioSource>() : nullptr;
  if (!source) source = &survivor.AddComponent<engine::AudioSource>();
  auto& voiceOver = AddVoiceOver(survivor, *source);
  // Any body type other than Female speaks with the male voice.
  const auto voice = bodyType == game::NPCType::Female ? SurvivorVoice::Female : SurvivorVoice::Male;
  for (VoiceCategory category : {VoiceCategory::NPC_Arrival, VoiceCategory::NPC_Quarantine,
                                 VoiceCategory::NPC_Liquidation, VoiceCategory::NPC_SafeZone}) {
    voiceOver.voiceGroups.push_back(GroupOf(category, voice));
  }
  return voiceOver;
}

}  // namespace content
