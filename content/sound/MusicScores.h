#pragma once
// The game's music as note data: a menu theme and a gameplay theme, each a loop of whole bars for a
// few General MIDI instruments. The build renders them through the sound font into the build
// folder (tools/render-music); the game loads what was rendered (Music.h).
//
// Standard library only: the build-time renderer compiles this file on its own.

#include <string>
#include <string_view>
#include <vector>

namespace content::sound {

struct ScoreNote {
  int channel = 0;  // 9 is General MIDI's drum kit
  int key = 60;     // MIDI key, 60 is middle C
  int velocity = 90;
  double startBeat = 0.0;
  double beats = 1.0;
};

struct ScoreInstrument {
  int channel = 0;
  int program = 0;   // General MIDI program (ignored on the drum channel)
  int volume = 100;  // channel volume, 0 to 127
};

struct Score {
  std::string name;  // also the rendered file's name: <name>.wav
  double beatsPerMinute = 90.0;
  int beatsPerBar = 4;
  int bars = 8;
  std::vector<ScoreInstrument> instruments;
  std::vector<ScoreNote> notes;

  double loopBeats() const { return static_cast<double>(beatsPerBar) * bars; }
  double loopSeconds() const { return loopBeats() * 60.0 / beatsPerMinute; }
};

inline constexpr std::string_view kMenuTheme = "MenuTheme";
inline constexpr std::string_view kGameplayTheme = "GameplayTheme";

// Both themes, the menu's first.
const std::vector<Score>& MusicScores();

// Adds a part written as steps of `stepBeats` from `startBeat` on: a step is a note ("A3", "C#4",
// "Bb2"), a chord of notes joined by '+' ("A2+E3+A3"), "-" for a rest or "=" to hold what sounds.
// Returns false (adding nothing) when a step cannot be read.
bool AddPart(Score& score, int channel, int velocity, double startBeat, double stepBeats, std::string_view steps);

// A note name's MIDI key ("C4" is 60), or -1 when it is not a note.
int KeyOf(std::string_view name);

}  // namespace content::sound
