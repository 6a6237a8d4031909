#pragma once
// The clips a voice player may say for one category, as the scene lists them.

#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/frontend/VoiceCategory.h"

namespace game {

struct VoiceClipGroup {
  VoiceCategory category = VoiceCategory::Player;
  std::vector<engine::AudioClipPtr> clips;
  // Where the clips come from when `clips` is empty: asked once, on the first line of the category,
  // so a scene full of voice players makes no speech until someone speaks.
  std::function<std::vector<engine::AudioClipPtr>()> fetchClips = nullptr;
};

}  // namespace game
