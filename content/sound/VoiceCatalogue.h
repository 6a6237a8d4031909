#pragma once
// The game's voice clips, spoken by espeak-ng from VoiceLines when content first asks for them
// (a few milliseconds a line), each with its subtitle lines timed from the speech itself:
//   - per VoiceCategory several clips (the survivors' per body type, in several voices),
//   - the loudspeaker announcement,
//   - the five clips of the scanning intro and the two of the shooting intro.
// Without speech (no espeak-ng voice data) every clip is silence as long as its text takes to
// read, with subtitles timed to match, so intros and subtitles still run.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/sound/VoiceLines.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Speech.h"

namespace content::sound {

// One subtitle line of a clip, in seconds from the clip's start.
struct SubtitleCue {
  float startTime = 0.0f;  // its first word begins
  float endTime = 0.0f;    // its speech has ended
  std::string text;
  std::vector<float> wordStartTimes;  // when each of its words begins (empty for a silent stand-in)
};

struct VoiceClip {
  engine::AudioClipPtr clip;
  std::vector<SubtitleCue> subtitles;
};

class VoiceCatalogue {
 public:
  // Reading speed of the silent stand-ins made when there is no speech.
  static constexpr float kReadingCharactersPerSecond = 14.0f;

  static VoiceCatalogue Make(engine::SpeechService& speech);
  // The game's catalogue, made on the first call (with a speech service of its own, let go after).
  static const VoiceCatalogue& Get();
  // The loudspeaker's announcement alone, spoken on the first call. The gameplay scene needs it as
  // it loads; speaking the whole catalogue there would cost the load a tenth of a second.
  static const VoiceClip& LoudspeakerAnnouncement();
  // The loudspeaker's attack alert alone, spoken on the first call (the gameplay scene's defence).
  static const VoiceClip& AttackAlert();
  // One category's clips alone, spoken the first time the category (and body type) is asked for:
  // what the scenes' voice players fetch on their first line.
  static std::span<const VoiceClip> ClipsOnDemand(VoiceCategory category, SurvivorVoice voice = SurvivorVoice::Male);
  // The intros' clips alone, spoken on the first call: what the gameplay scene's start sequences play.
  static std::span<const VoiceClip> ScanningIntroOnDemand();
  static std::span<const VoiceClip> ShootingIntroOnDemand();
  // Lines spoken in this process so far, by every catalogue and on-demand clip.
  static size_t LinesSpoken();

  // The clips of a category; survivors' categories per body type (ignored for Player and Sergeant).
  std::span<const VoiceClip> Clips(VoiceCategory category, SurvivorVoice voice = SurvivorVoice::Male) const;
  const VoiceClip& Announcement() const { return announcement_; }
  std::span<const VoiceClip> ScanningIntro() const { return scanningIntro_; }
  std::span<const VoiceClip> ShootingIntro() const { return shootingIntro_; }
  // Any clip by its name ("Intro03", "Announcement", "NPC_Arrival_Female2_1" ...); nullptr with a
  // warning when there is none.
  const VoiceClip* Find(std::string_view name) const;

  size_t lineCount() const { return lineCount_; }

 private:
  VoiceClip Speak(engine::SpeechService& speech, const ScriptedClip& script, const engine::SpeechVoice& voice);
  // One clip with a speech service of its own, outside any catalogue.
  static VoiceClip SpeakAlone(const ScriptedClip& script, const engine::SpeechVoice& voice);
  std::vector<VoiceClip> SpeakCategory(engine::SpeechService& speech, VoiceCategory category, SurvivorVoice body);
  std::vector<VoiceClip> SpeakIntro(engine::SpeechService& speech, std::span<const IntroClipScript> scripts);

  std::vector<VoiceClip> byCategory_[kVoiceCategoryCount][2];  // [category][SurvivorVoice]
  VoiceClip announcement_;
  std::vector<VoiceClip> scanningIntro_;
  std::vector<VoiceClip> shootingIntro_;
  size_t lineCount_ = 0;
};

}  // namespace content::sound
