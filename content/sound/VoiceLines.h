#pragma once
// What the people of the checkpoint say, and in which voice: the inspector, the sergeant, the
// survivors (two men and two women), the loudspeaker and the two intros. VoiceCatalogue speaks
// these when content loads.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Speech.h"
#include "game/frontend/VoiceCategory.h"

namespace content::sound {

// The categories are the game's; content speaks the lines for each.
using game::kVoiceCategoryCount;
using game::VoiceCategory;
using game::VoiceCategoryName;

// Survivors speak in a man's or a woman's voice, after their body type.
enum class SurvivorVoice { Male = 0, Female = 1 };

// One clip: its lines are spoken one after another into it, each a subtitle line of its own.
struct ScriptedClip {
  std::string name;
  std::vector<std::string> lines;
};

// The voice of the inspector, the sergeant and the intros' speakers.
const engine::SpeechVoice& InspectorVoice();
const engine::SpeechVoice& SergeantVoice();
const engine::SpeechVoice& LoudspeakerVoice();
// The voices survivors of one body type speak with (several, so a line of them sounds mixed).
std::span<const engine::SpeechVoice> SurvivorVoices(SurvivorVoice voice);

// The lines of a category: the inspector's for Player, the sergeant's for Sergeant, the survivors'
// for the NPC categories. Each line is one clip.
std::span<const std::string_view> CategoryLines(VoiceCategory category);

struct IntroClipScript {
  ScriptedClip clip;
  const engine::SpeechVoice* voice;
};
// The five clips of the scanning intro and the two of the shooting intro, in playing order.
std::span<const IntroClipScript> ScanningIntroScript();
std::span<const IntroClipScript> ShootingIntroScript();
// The loudspeaker's announcement over the checkpoint.
const ScriptedClip& AnnouncementScript();
// The loudspeaker's alert while zombies attack, repeated until the player engages.
const ScriptedClip& AttackAlertScript();

}  // namespace content::sound
