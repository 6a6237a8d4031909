// The note data of the two themes. Each theme is a loop of whole bars; the renderer folds the
// ringing-out of the last bar back into the first, so the loop joins without a click.

#include <string>

#include "content/sound/MusicScores.h"

namespace content::sound {
namespace {

std::string Repeat(std::string_view steps, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) {
    if (!out.empty()) out += ' ';
    out += steps;
  }
  return out;
}

// The menu: a slow, uneasy A minor under a grey sky. Am F C G | Am F Dm E.
Score MenuTheme() {
  Score score{std::string(kMenuTheme), 72.0, 4, 8, {}, {}};
  score.instruments = {{0, 48, 90}, {1, 0, 80}, {2, 32, 100}, {3, 52, 60}};
  AddPart(score, 0, 70, 0.0, 4.0, "A3+C4+E4 F3+A3+C4 G3+C4+E4 G3+B3+D4 A3+C4+E4 F3+A3+C4 F3+A3+D4 G#3+B3+E4");
  AddPart(score, 2, 90, 0.0, 2.0, "A2 = F2 = C3 = G2 = A2 = F2 = D2 = E2 =");
  AddPart(score, 1, 62, 0.0, 0.5,
          "A4 C5 E5 A5 E5 C5 A4 E4 "
          "F4 A4 C5 F5 C5 A4 F4 C4 "
          "G4 C5 E5 G5 E5 C5 G4 E4 "
          "G4 B4 D5 G5 D5 B4 G4 D4 "
          "A4 C5 E5 A5 E5 C5 A4 E4 "
          "F4 A4 C5 F5 C5 A4 F4 C4 "
          "D4 F4 A4 D5 A4 F4 D4 A3 "
          "E4 G#4 B4 E5 B4 G#4 E4 B3");
  AddPart(score, 3, 55, 0.0, 4.0, "- - - - E5 C5 D5 B4");
  return score;
}

// The checkpoint at work: a driving D minor with a pulse under it. Dm Dm Bb A | Dm Dm Bb A.
Score GameplayTheme() {
  Score score{std::string(kGameplayTheme), 104.0, 4, 8, {}, {}};
  score.instruments = {{0, 44, 80}, {1, 38, 95}, {2, 45, 85}, {3, 47, 90}, {9, 0, 85}};
  AddPart(score, 0, 64, 0.0, 4.0, Repeat("D3+F3+A3 D3+F3+A3 Bb2+D3+F3 A2+C#3+E3", 2));
  AddPart(score, 1, 96, 0.0, 0.5,
          Repeat("D2 D2 D3 D2 D2 D2 C3 D2 D2 D2 D3 D2 D2 F2 E2 D2 "
                 "Bb1 Bb1 Bb2 Bb1 Bb1 Bb1 A2 Bb1 A1 A1 A2 A1 A1 C#2 E2 A1",
                 2));
  AddPart(score, 2, 78, 0.0, 0.5,
          Repeat("D4 F4 A4 F4 D4 F4 A4 F4 D4 F4 A4 D5 A4 F4 E4 F4 "
                 "Bb3 D4 F4 D4 Bb3 D4 F4 D4 A3 C#4 E4 C#4 A3 C#4 E4 G4",
                 2));
  AddPart(score, 3, 100, 0.0, 4.0, Repeat("D2 D2 Bb1 A1", 2));
  AddPart(score, 9, 90, 0.0, 0.5, Repeat("kick hat snare hat kick kick snare hat", 8));
  return score;
}

}  // namespace

const std::vector<Score>& MusicScores() {
  static const std::vector<Score> scores = {MenuTheme(), GameplayTheme()};
  return scores;
}

}  // namespace content::sound
