#pragma once
// Every named sound effect of the game, synthesised when content loads (a few milliseconds for the
// lot): interface clicks, the scanners, the alarm, the gun, impacts, zombies, doors and the
// decision feedback. Sound lists in scenes take their clips from here by name.

#include <span>
#include <string_view>
#include <unordered_map>

#include "engine/audio/AudioClip.h"

namespace content::sound {

struct EffectInfo {
  std::string_view name;
  bool loops;  // made to play round and round without a click (hums, the siren)
};

// The names, in the order they are listed in docs/content-sound.md.
std::span<const EffectInfo> EffectList();

class SoundEffects {
 public:
  // Makes every effect of EffectList().
  static SoundEffects Make();
  // One set made on the first call and kept for the process: what content that builds many copies
  // (zombie templates, scenes loaded again) takes its clips from.
  static const SoundEffects& Shared();

  // The effect named `name`; nullptr, with a warning, for a name that is not one of ours.
  engine::AudioClipPtr Find(std::string_view name) const;
  size_t size() const { return clips_.size(); }

 private:
  std::unordered_map<std::string_view, engine::AudioClipPtr> clips_;
};

}  // namespace content::sound
