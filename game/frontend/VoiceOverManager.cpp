#include "game/frontend/VoiceOverManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {

void VoiceOverManager::Start() { BuildClipDictionary(); }

void VoiceOverManager::BuildClipDictionary() {
  voiceClipDict.clear();
  for (const VoiceClipGroup& group : voiceGroups) voiceClipDict.try_emplace(group.category, group.clips);
  dictionaryBuilt_ = true;
}

// The first group of the category is the one the dictionary keeps.
void VoiceOverManager::FetchClips(VoiceCategory category, std::vector<engine::AudioClipPtr>& clips) const {
  const auto group = std::find_if(voiceGroups.begin(), voiceGroups.end(), [category](const VoiceClipGroup& candidate) {
    return candidate.category == category;
  });
  if (group != voiceGroups.end() && group->fetchClips) clips = group->fetchClips();
}

void VoiceOverManager::PlayVoice(VoiceCategory category) {
  if (!audioSource) {
    engine::Log::Warning("AudioSource is not assigned!");
    return;
  }
  // A line asked for before this player has started (a survivor called in the scene's first frame)
  // finds its clips all the same.
  if (!dictionaryBuilt_) BuildClipDictionary();
  const auto found = voiceClipDict.find(category);
  if (found != voiceClipDict.end() && found->second.empty()) FetchClips(category, found->second);
  if (found == voiceClipDict.end() || found->second.empty()) {
    const std::string_view name = VoiceCategoryName(category);
    if (name.empty()) {
      engine::Log::Warning("No voice clips assigned for category: {}", static_cast<int32_t>(category));
    } else {
      engine::Log::Warning("No voice clips assigned for category: {}", name);
    }
    return;
  }
  const std::vector<engine::AudioClipPtr>& clips = found->second;
  const int count = static_cast<int>(clips.size());
  const int pick = std::clamp(engine::Random::Range(0, count), 0, count - 1);
  audioSource->PlayOneShot(clips[static_cast<size_t>(pick)]);
}

}  // namespace game
