/*
 * Turns the text form of a part into timed notes of a Score. AddPart splits the text into steps
 * and each step into notes, then looks up keys through DrumKey on the drum channel and KeyOf
 * elsewhere; -1 from either rejects the whole part.
 */
#include "content/sound/MusicScores.h"

#include <cctype>

namespace content::sound {
namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t begin = 0;
  while (begin <= text.size()) {
    // Without a further separator find returns npos; clamping it to the length makes the rest the
    // last part and lets end + 1 finish the loop. Empty parts are dropped, so doubled spaces add
    // no step.
    const size_t end = std::min(text.find(separator, begin), text.size());
    if (end > begin) parts.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  return parts;
}

// General MIDI drum keys by the names the drum parts use.
int DrumKey(std::string_view name) {
  if (name == "kick") return 36;
  if (name == "snare") return 38;
  if (name == "hat") return 42;
  if (name == "tom") return 45;
  if (name == "crash") return 49;
  return -1;
}

constexpr int kDrumChannel = 9;

}  // namespace

int KeyOf(std::string_view name) {
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2) return -1;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return -1;
  int key = kSemitones[letter - 'A'];
  size_t at = 1;
  if (name[at] == '#') {
    ++key;
    ++at;
  } else if (name[at] == 'b') {
    --key;
    ++at;
  }
  // One octave digit must remain: "C#" and "C10" both give -1. "C#4" goes on to 0 + 1 + 12 * 5 =
  // 61.
  if (at + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[at]))) return -1;
  return key + 12 * (name[at] - '0' + 1);
}

bool AddPart(Score& score, int channel, int velocity, double startBeat, double stepBeats, std::string_view steps) {
  // Notes gather here first, so a bad step late in the part leaves the score untouched.
  std::vector<ScoreNote> added;
  std::vector<size_t> sounding;  // indices into `added` of the notes "=" holds
  double beat = startBeat;
  for (std::string_view step : Split(steps, ' ')) {
    if (step == "=") {
      // With half-beat steps "A4 = =" becomes one note of 1.5 beats. After a rest nothing is held,
      // and "=" only lets time pass.
      for (size_t index : sounding) added[index].beats += stepBeats;
    } else if (step == "-") {
      sounding.clear();
    } else {
      sounding.clear();
      for (std::string_view note : Split(step, '+')) {
        const int key = channel == kDrumChannel ? DrumKey(note) : KeyOf(note);
        if (key < 0) return false;
        sounding.push_back(added.size());
        added.push_back({channel, key, velocity, beat, stepBeats});
      }
    }
    beat += stepBeats;
  }
  score.notes.insert(score.notes.end(), added.begin(), added.end());
  return true;
}

}  // namespace content::sound
