#pragma once
// A voice player: the inspector's and the sergeant's on the checkpoint run, the survivor's own on
// every survivor. Asked for a category, it says one of that category's clips, picked at random, over
// anything it is still saying; callers never wait for it.

#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "game/frontend/VoiceCategory.h"
#include "game/frontend/VoiceClipGroup.h"

namespace engine {
class AudioSource;
}

namespace game {

class VoiceOverManager : public engine::Component {
 public:
  using VoiceCategory = game::VoiceCategory;  // also reachable as VoiceOverManager::VoiceCategory

  engine::AudioSource* audioSource = nullptr;  // what the voices play on; set by the scene
  std::vector<VoiceClipGroup> voiceGroups;     // a category listed twice keeps its first group

  void Start() override;

  void PlayVoice(VoiceCategory category);

 private:
  void BuildClipDictionary();
  void FetchClips(VoiceCategory category, std::vector<engine::AudioClipPtr>& clips) const;

  std::unordered_map<VoiceCategory, std::vector<engine::AudioClipPtr>> voiceClipDict;
  bool dictionaryBuilt_ = false;
};

}  // namespace game
