#pragma once
// Speech synthesis for voice lines and announcements, over espeak-ng. A text is spoken line by line
// into one AudioClip, and the start of every word and every line is kept in seconds from the start
// of the clip, so subtitles can follow the voice.
//
// espeak-ng is one synthesiser per process: the first service that starts it keeps it until the
// process ends, and later services share it (with the voice data it was started with). It never
// opens an audio device, so it runs headless. When it cannot start (its voice data is missing) the
// service says so in the log and every clip it makes is empty; the game goes on without voices.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// How a voice is heard after it is spoken.
enum class SpeechColour {
  Plain,
  Radio,        // band-passed and a little distorted
  Loudspeaker,  // band-passed with a short echo off the walls
};

struct SpeechVoice {
  std::string language = "en-us";  // an espeak-ng voice name
  std::string variant;             // an espeak-ng variant ("m3", "f2", "klatt" ...); empty for the default
  int pitch = 50;                  // base pitch, 0 to 100
  int pitchRange = 50;             // intonation, 0 (monotone) to 100
  int wordsPerMinute = 165;
  SpeechColour colour = SpeechColour::Plain;
};

struct SpokenWord {
  float startTime = 0.0f;  // seconds into the clip
  int line = 0;            // index of the line it belongs to
};

struct SpokenLine {
  float startTime = 0.0f;  // seconds into the clip at which its first word begins
  float endTime = 0.0f;    // seconds into the clip at which its speech ends
  std::string text;
};

struct Speech {
  AudioClipPtr clip;  // nullptr when speech is unavailable
  std::vector<SpokenLine> lines;
  std::vector<SpokenWord> words;
};

class SpeechService {
 public:
  static constexpr float kLineGapSeconds = 0.35f;  // silence between two lines of one clip

  // Starts espeak-ng, unless it already runs, with its voice data from `dataFolder`, or from where
  // Debian puts it.
  explicit SpeechService(std::optional<std::filesystem::path> dataFolder = std::nullopt);
  ~SpeechService();
  SpeechService(const SpeechService&) = delete;
  SpeechService& operator=(const SpeechService&) = delete;

  bool available() const { return sampleRate_ > 0; }
  int sampleRate() const { return sampleRate_; }

  // Speaks `lines` one after another, kLineGapSeconds apart, in `voice`, into a clip named
  // `clipName`. Empty lines are skipped. Unavailable speech gives an empty Speech.
  Speech Speak(std::string clipName, std::span<const std::string> lines, const SpeechVoice& voice);
  Speech Speak(std::string clipName, const std::string& line, const SpeechVoice& voice);

 private:
  bool UseVoice(const SpeechVoice& voice);

  int sampleRate_ = 0;
  bool warnedVoice_ = false;
};

// The colour applied to a spoken sound (in place; a loudspeaker's echo lengthens it).
void ApplySpeechColour(std::vector<float>& samples, SpeechColour colour, int sampleRate);

}  // namespace engine
