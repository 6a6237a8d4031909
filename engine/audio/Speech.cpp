#include "engine/audio/Speech.h"

#include <espeak-ng/speak_lib.h>

#include <cmath>

#include "engine/audio/SynthFilters.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// What the synth callback gathers for the line being spoken. espeak-ng calls back on the thread
// that asked it to speak, inside espeak_Synth.
struct Gathered {
  std::vector<int16_t> samples;
  std::vector<int> wordMilliseconds;
};
Gathered* gathering = nullptr;

int CollectSpeech(short* samples, int count, espeak_EVENT* events) {
  if (gathering == nullptr) return 1;  // nobody listens: stop
  if (samples != nullptr && count > 0) gathering->samples.insert(gathering->samples.end(), samples, samples + count);
  for (espeak_EVENT* event = events; event != nullptr && event->type != espeakEVENT_LIST_TERMINATED; ++event) {
    // espeak-ng sometimes reports an empty word at a clause end; it starts nothing.
    if (event->type == espeakEVENT_WORD && event->length > 0)
      gathering->wordMilliseconds.push_back(event->audio_position);
  }
  return 0;
}

// espeak-ng is one synthesiser per process, started by the first service that can and stopped
// when the process ends: starting it again after stopping it can hang inside espeak-ng.
class Synthesiser {
 public:
  ~Synthesiser() {
    if (sampleRate_ > 0) espeak_Terminate();
  }

  // The sample rate espeak-ng speaks at, starting it first when it has not started; 0 when it
  // cannot start with voice data from `dataFolder` (or the system's).
  int Start(const std::optional<std::filesystem::path>& dataFolder) {
    std::error_code error;
    // Checked here first: espeak-ng reports a missing phoneme table only on the console.
    if (dataFolder && !std::filesystem::exists(*dataFolder / "phontab", error)) return 0;
    if (sampleRate_ > 0) return sampleRate_;
    const std::string folder = dataFolder ? dataFolder->string() : std::string();
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, dataFolder ? folder.c_str() : nullptr,
                                       espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) return 0;
    espeak_SetSynthCallback(CollectSpeech);
    sampleRate_ = rate;
    return rate;
  }

 private:
  int sampleRate_ = 0;
};
Synthesiser synthesiser;

}  // namespace

SpeechService::SpeechService(std::optional<std::filesystem::path> dataFolder)
    : sampleRate_(synthesiser.Start(dataFolder)) {
  if (available()) return;
  Log::Warning("Speech: espeak-ng could not start (no voice data{}); voice lines stay silent",
               dataFolder ? " in " + dataFolder->string() : std::string());
}

SpeechService::~SpeechService() = default;

bool SpeechService::UseVoice(const SpeechVoice& voice) {
  const std::string name = voice.variant.empty() ? voice.language : voice.language + "+" + voice.variant;
  if (espeak_SetVoiceByName(name.c_str()) != EE_OK) {
    if (!warnedVoice_) {
      warnedVoice_ = true;
      Log::Warning("Speech: espeak-ng has no voice \"{}\"; voice lines stay silent", name);
    }
    return false;
  }
  espeak_SetParameter(espeakPITCH, voice.pitch, 0);
  espeak_SetParameter(espeakRANGE, voice.pitchRange, 0);
  espeak_SetParameter(espeakRATE, voice.wordsPerMinute, 0);
  return true;
}

Speech SpeechService::Speak(std::string clipName, std::span<const std::string> lines, const SpeechVoice& voice) {
  Speech speech;
  if (!available() || !UseVoice(voice)) return speech;
  const size_t gap = static_cast<size_t>(std::lround(kLineGapSeconds * sampleRate_));
  const double secondsPerSample = 1.0 / sampleRate_;
  std::vector<float> samples;
  Gathered line;
  gathering = &line;
  for (const std::string& text : lines) {
    if (text.empty()) continue;
    line.samples.clear();
    line.wordMilliseconds.clear();
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    if (line.samples.empty()) continue;
    if (!samples.empty()) samples.resize(samples.size() + gap, 0.0f);
    const double lineStart = static_cast<double>(samples.size()) * secondsPerSample;
    const int index = static_cast<int>(speech.lines.size());
    for (int milliseconds : line.wordMilliseconds) {
      speech.words.push_back({static_cast<float>(lineStart + milliseconds / 1000.0), index});
    }
    const float firstWord = line.wordMilliseconds.empty() ? 0.0f : static_cast<float>(line.wordMilliseconds.front());
    for (int16_t sample : line.samples) samples.push_back(static_cast<float>(sample) / 32767.0f);
    speech.lines.push_back({static_cast<float>(lineStart + firstWord / 1000.0f),
                            static_cast<float>(static_cast<double>(samples.size()) * secondsPerSample), text});
  }
  gathering = nullptr;
  if (samples.empty()) return speech;
  ApplySpeechColour(samples, voice.colour, sampleRate_);
  speech.clip = AudioClip::Create(std::move(clipName), std::move(samples), sampleRate_);
  return speech;
}

Speech SpeechService::Speak(std::string clipName, const std::string& line, const SpeechVoice& voice) {
  return Speak(std::move(clipName), std::span<const std::string>(&line, 1), voice);
}

void ApplySpeechColour(std::vector<float>& samples, SpeechColour colour, int sampleRate) {
  switch (colour) {
    case SpeechColour::Plain:
      return;
    case SpeechColour::Radio:
      Synth::BandPass(samples, 400.0f, 2800.0f, sampleRate);
      Synth::Normalize(samples, 0.9f);
      Synth::Distort(samples, 2.5f);
      Synth::Normalize(samples, 0.8f);
      return;
    case SpeechColour::Loudspeaker:
      Synth::BandPass(samples, 500.0f, 3500.0f, sampleRate);
      Synth::AddEcho(samples, 0.12f, 0.35f, 3, sampleRate);
      Synth::Normalize(samples, 0.8f);
      return;
  }
}

}  // namespace engine
