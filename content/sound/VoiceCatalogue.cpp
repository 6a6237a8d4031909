/*
 * Turns scripted lines into voice clips with subtitles and keeps them for the life of the process.
 * Every clip goes through Speak, which falls back to timed silence when the speech service returns
 * no clip. Make fills a whole catalogue, while the on-demand functions speak just the part asked
 * for and hold it in statics of their own, so a line wanted both ways is spoken twice.
 * SpeakCategory builds the clip names that Find later matches.
 */
#include "content/sound/VoiceCatalogue.h"

#include <cmath>

#include "engine/audio/Synthesis.h"
#include "engine/core/Log.h"

namespace content::sound {
namespace {

bool IsSurvivorCategory(VoiceCategory category) {
  return category != VoiceCategory::Player && category != VoiceCategory::Sergeant;
}

// Silence as long as the lines take to read, with subtitles timed to it.
VoiceClip SilentStandIn(const ScriptedClip& script, int sampleRate) {
  VoiceClip clip;
  float time = 0.0f;
  for (const std::string& line : script.lines) {
    // At 14 characters a second, a line of 28 characters stays up for two seconds.
    const float reading = static_cast<float>(line.size()) / VoiceCatalogue::kReadingCharactersPerSecond;
    clip.subtitles.push_back({time, time + reading, line, {}});
    time += reading + engine::SpeechService::kLineGapSeconds;
  }
  // The clip stops where the last subtitle ends, without the gap added after each line; a script
  // with no lines gives a clip of no samples.
  const float length = clip.subtitles.empty() ? 0.0f : clip.subtitles.back().endTime;
  clip.clip = engine::AudioClip::Create(
      script.name, std::vector<float>(static_cast<size_t>(std::lround(length * static_cast<float>(sampleRate))), 0.0f),
      sampleRate);
  return clip;
}

// Process-wide total behind LinesSpoken(). It is separate from lineCount_, which covers one
// catalogue and is lost with a temporary one.
size_t linesSpoken = 0;

}  // namespace

VoiceClip VoiceCatalogue::Speak(engine::SpeechService& speech, const ScriptedClip& script,
                                const engine::SpeechVoice& voice) {
  lineCount_ += script.lines.size();
  linesSpoken += script.lines.size();
  engine::Speech spoken = speech.Speak(script.name, script.lines, voice);
  if (spoken.clip == nullptr) return SilentStandIn(script, engine::Synth::kSampleRate);
  VoiceClip clip{std::move(spoken.clip), {}};
  for (engine::SpokenLine& line : spoken.lines) {
    clip.subtitles.push_back({line.startTime, line.endTime, std::move(line.text), {}});
  }
  for (const engine::SpokenWord& word : spoken.words) {
    // word.line indexes the subtitles just pushed, so they must stay one per spoken line and in
    // the same order, and this loop must run after the one above.
    clip.subtitles[static_cast<size_t>(word.line)].wordStartTimes.push_back(word.startTime);
  }
  return clip;
}

// A survivor category's clips in every voice of the body type; the inspector's or the sergeant's
// in their one voice (the body type does not matter for them).
std::vector<VoiceClip> VoiceCatalogue::SpeakCategory(engine::SpeechService& speech, VoiceCategory category,
                                                     SurvivorVoice body) {
  const std::string prefix(VoiceCategoryName(category));
  const std::span<const std::string_view> lines = CategoryLines(category);
  std::vector<VoiceClip> clips;
  if (!IsSurvivorCategory(category)) {
    const engine::SpeechVoice& voice = category == VoiceCategory::Player ? InspectorVoice() : SergeantVoice();
    for (size_t i = 0; i < lines.size(); ++i) {
      // Numbers start at 1 and follow the order of CategoryLines, so reordering the lines there
      // moves names to other texts.
      clips.push_back(Speak(speech, {prefix + "_" + std::to_string(i + 1), {std::string(lines[i])}}, voice));
    }
    return clips;
  }
  const std::span<const engine::SpeechVoice> voices = SurvivorVoices(body);
  const std::string bodyName = body == SurvivorVoice::Male ? "Male" : "Female";
  for (size_t v = 0; v < voices.size(); ++v) {
    for (size_t i = 0; i < lines.size(); ++i) {
      // The name holds category, body type, voice and line, in that order: the second female voice
      // speaking the first line ends in "_Female2_1". The clips lie voice by voice, each voice
      // with all its lines together.
      const ScriptedClip script{prefix + "_" + bodyName + std::to_string(v + 1) + "_" + std::to_string(i + 1),
                                {std::string(lines[i])}};
      clips.push_back(Speak(speech, script, voices[v]));
    }
  }
  return clips;
}

std::vector<VoiceClip> VoiceCatalogue::SpeakIntro(engine::SpeechService& speech,
                                                  std::span<const IntroClipScript> scripts) {
  std::vector<VoiceClip> clips;
  for (const IntroClipScript& script : scripts) clips.push_back(Speak(speech, script.clip, *script.voice));
  return clips;
}

VoiceCatalogue VoiceCatalogue::Make(engine::SpeechService& speech) {
  VoiceCatalogue catalogue;
  // The cast relies on the categories being numbered from 0 to kVoiceCategoryCount - 1 without
  // gaps.
  for (int index = 0; index < kVoiceCategoryCount; ++index) {
    const auto category = static_cast<VoiceCategory>(index);
    if (!IsSurvivorCategory(category)) {
      catalogue.byCategory_[index][0] = catalogue.SpeakCategory(speech, category, SurvivorVoice::Male);
      // Both slots are filled so that Clips() can index by body type without a special case.
      // Copying instead of speaking again keeps these lines counted once.
      catalogue.byCategory_[index][1] = catalogue.byCategory_[index][0];  // one inspector, one sergeant
      continue;
    }
    for (const SurvivorVoice body : {SurvivorVoice::Male, SurvivorVoice::Female}) {
      // The body type is used directly as the array index, so Male must stay 0 and Female 1;
      // Clips() and ClipsOnDemand() depend on the same numbering.
      catalogue.byCategory_[index][static_cast<int>(body)] = catalogue.SpeakCategory(speech, category, body);
    }
  }
  catalogue.announcement_ = catalogue.Speak(speech, AnnouncementScript(), LoudspeakerVoice());
  catalogue.scanningIntro_ = catalogue.SpeakIntro(speech, ScanningIntroScript());
  catalogue.shootingIntro_ = catalogue.SpeakIntro(speech, ShootingIntroScript());
  return catalogue;
}

const VoiceCatalogue& VoiceCatalogue::Get() {
  static const VoiceCatalogue catalogue = [] {
    engine::SpeechService speech;
    return Make(speech);
  }();
  return catalogue;
}

VoiceClip VoiceCatalogue::SpeakAlone(const ScriptedClip& script, const engine::SpeechVoice& voice) {
  engine::SpeechService speech;
  // The scratch catalogue exists only because Speak is a member that counts into lineCount_. That
  // count is dropped with it, but linesSpoken keeps the lines.
  VoiceCatalogue scratch;
  return scratch.Speak(speech, script, voice);
}

const VoiceClip& VoiceCatalogue::LoudspeakerAnnouncement() {
  static const VoiceClip announcement = SpeakAlone(AnnouncementScript(), LoudspeakerVoice());
  return announcement;
}

const VoiceClip& VoiceCatalogue::AttackAlert() {
  static const VoiceClip alert = SpeakAlone(AttackAlertScript(), LoudspeakerVoice());
  return alert;
}

std::span<const VoiceClip> VoiceCatalogue::ClipsOnDemand(VoiceCategory category, SurvivorVoice voice) {
  // Each slot is filled at most once and never changed afterwards, so spans returned earlier stay
  // valid while other categories are added.
  static VoiceCatalogue spokenSoFar;
  static bool spoken[kVoiceCategoryCount][2] = {};
  const int index = static_cast<int>(category);
  if (index < 0 || index >= kVoiceCategoryCount) return {};
  // Player and Sergeant always use slot 0, so asking for them with either body type speaks them
  // once.
  const int body = IsSurvivorCategory(category) && voice == SurvivorVoice::Female ? 1 : 0;
  if (!spoken[index][body]) {
    engine::SpeechService speech;
    spokenSoFar.byCategory_[index][body] =
        spokenSoFar.SpeakCategory(speech, category, static_cast<SurvivorVoice>(body));
    // A flag of its own marks the slot as done, so a category without lines is not tried again on
    // each call.
    spoken[index][body] = true;
  }
  return spokenSoFar.byCategory_[index][body];
}

std::span<const VoiceClip> VoiceCatalogue::ScanningIntroOnDemand() {
  static const std::vector<VoiceClip> clips = [] {
    engine::SpeechService speech;
    // The temporary catalogue goes away at the end of this statement; the returned vector owns the
    // clips and lives on in the static.
    return VoiceCatalogue().SpeakIntro(speech, ScanningIntroScript());
  }();
  return clips;
}

std::span<const VoiceClip> VoiceCatalogue::ShootingIntroOnDemand() {
  static const std::vector<VoiceClip> clips = [] {
    engine::SpeechService speech;
    return VoiceCatalogue().SpeakIntro(speech, ShootingIntroScript());
  }();
  return clips;
}

size_t VoiceCatalogue::LinesSpoken() { return linesSpoken; }

std::span<const VoiceClip> VoiceCatalogue::Clips(VoiceCategory category, SurvivorVoice voice) const {
  const int index = static_cast<int>(category);
  // A category outside the enum's range gives an empty span, not a read past the array.
  if (index < 0 || index >= kVoiceCategoryCount) return {};
  return byCategory_[index][voice == SurvivorVoice::Female ? 1 : 0];
}

// Searches linearly and returns the first match: announcement, scanning intro, shooting intro,
// then the categories. The pointer refers into this catalogue and is good only as long as the
// catalogue is.
const VoiceClip* VoiceCatalogue::Find(std::string_view name) const {
  // A default-constructed VoiceClip holds no audio clip, so the pointer is checked before its name
  // is read.
  const auto named = [name](const VoiceClip& clip) { return clip.clip != nullptr && clip.clip->name() == name; };
  if (named(announcement_)) return &announcement_;
  for (const std::vector<VoiceClip>* list : {&scanningIntro_, &shootingIntro_}) {
    for (const VoiceClip& clip : *list) {
      if (named(clip)) return &clip;
    }
  }
  for (const auto& category : byCategory_) {
    for (const std::vector<VoiceClip>& list : category) {
      for (const VoiceClip& clip : list) {
        if (named(clip)) return &clip;
      }
    }
  }
  engine::Log::Warning("Voice clip \"{}\" does not exist", name);
  return nullptr;
}

}  // namespace content::sound
