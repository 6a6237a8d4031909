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
    const float reading = static_cast<float>(line.size()) / VoiceCatalogue::kReadingCharactersPerSecond;
    clip.subtitles.push_back({time, time + reading, line, {}});
    time += reading + engine::SpeechService::kLineGapSeconds;
  }
  const float length = clip.subtitles.empty() ? 0.0f : clip.subtitles.back().endTime;
  clip.clip = engine::AudioClip::Create(
      script.name, std::vector<float>(static_cast<size_t>(std::lround(length * static_cast<float>(sampleRate))), 0.0f),
      sampleRate);
  return clip;
}

}  // namespace

VoiceClip VoiceCatalogue::Speak(engine::SpeechService& speech, const ScriptedClip& script,
                                const engine::SpeechVoice& voice) {
  lineCount_ += script.lines.size();
  engine::Speech spoken = speech.Speak(script.name, script.lines, voice);
  if (spoken.clip == nullptr) return SilentStandIn(script, engine::Synth::kSampleRate);
  VoiceClip clip{std::move(spoken.clip), {}};
  for (engine::SpokenLine& line : spoken.lines) {
    clip.subtitles.push_back({line.startTime, line.endTime, std::move(line.text), {}});
  }
  for (const engine::SpokenWord& word : spoken.words) {
    clip.subtitles[static_cast<size_t>(word.line)].wordStartTimes.push_back(word.startTime);
  }
  return clip;
}

VoiceCatalogue VoiceCatalogue::Make(engine::SpeechService& speech) {
  VoiceCatalogue catalogue;
  for (int index = 0; index < kVoiceCategoryCount; ++index) {
    const auto category = static_cast<VoiceCategory>(index);
    const std::string prefix(VoiceCategoryName(category));
    const std::span<const std::string_view> lines = CategoryLines(category);
    if (!IsSurvivorCategory(category)) {
      const engine::SpeechVoice& voice = category == VoiceCategory::Player ? InspectorVoice() : SergeantVoice();
      for (size_t i = 0; i < lines.size(); ++i) {
        const ScriptedClip script{prefix + "_" + std::to_string(i + 1), {std::string(lines[i])}};
        catalogue.byCategory_[index][0].push_back(catalogue.Speak(speech, script, voice));
      }
      catalogue.byCategory_[index][1] = catalogue.byCategory_[index][0];  // one inspector, one sergeant
      continue;
    }
    for (const SurvivorVoice body : {SurvivorVoice::Male, SurvivorVoice::Female}) {
      const std::span<const engine::SpeechVoice> voices = SurvivorVoices(body);
      const std::string bodyName = body == SurvivorVoice::Male ? "Male" : "Female";
      for (size_t v = 0; v < voices.size(); ++v) {
        for (size_t i = 0; i < lines.size(); ++i) {
          const ScriptedClip script{prefix + "_" + bodyName + std::to_string(v + 1) + "_" + std::to_string(i + 1),
                                    {std::string(lines[i])}};
          catalogue.byCategory_[index][static_cast<int>(body)].push_back(catalogue.Speak(speech, script, voices[v]));
        }
      }
    }
  }
  catalogue.announcement_ = catalogue.Speak(speech, AnnouncementScript(), LoudspeakerVoice());
  for (const IntroClipScript& intro : ScanningIntroScript()) {
    catalogue.scanningIntro_.push_back(catalogue.Speak(speech, intro.clip, *intro.voice));
  }
  for (const IntroClipScript& intro : ShootingIntroScript()) {
    catalogue.shootingIntro_.push_back(catalogue.Speak(speech, intro.clip, *intro.voice));
  }
  return catalogue;
}

const VoiceCatalogue& VoiceCatalogue::Get() {
  static const VoiceCatalogue catalogue = [] {
    engine::SpeechService speech;
    return Make(speech);
  }();
  return catalogue;
}

const VoiceClip& VoiceCatalogue::LoudspeakerAnnouncement() {
  static const VoiceClip announcement = [] {
    engine::SpeechService speech;
    VoiceCatalogue scratch;
    return scratch.Speak(speech, AnnouncementScript(), LoudspeakerVoice());
  }();
  return announcement;
}

std::span<const VoiceClip> VoiceCatalogue::Clips(VoiceCategory category, SurvivorVoice voice) const {
  const int index = static_cast<int>(category);
  if (index < 0 || index >= kVoiceCategoryCount) return {};
  return byCategory_[index][voice == SurvivorVoice::Female ? 1 : 0];
}

const VoiceClip* VoiceCatalogue::Find(std::string_view name) const {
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
