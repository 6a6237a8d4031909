#pragma once
// The clips a voice player may say for one category, as the scene lists them.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/frontend/VoiceCategory.h"

namespace game {

struct VoiceClipGroup {
  VoiceCategory category = VoiceCategory::Player;
  std::vector<engine::AudioClipPtr> clips;
};

}  // namespace game
