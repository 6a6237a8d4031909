#pragma once
// What a recording checks every second: the survivors (name, shown, place, the truth of their
// infection and their vitals), the stored money, XP and rank, the zombies (shown, health, place) and
// the game time, folded into a 64-bit hash, with the same state written out for a person to compare.

#include <cstdint>
#include <string>

namespace engine {
class Engine;
}

namespace app {

struct GameStateSnapshot {
  uint64_t hash = 0;
  std::string text;  // one line per part of the state, the hash's input
};

// Places are rounded to centimetres and temperatures to hundredths, so the text reads as a person
// compares it; a run that is really the same gives the same text bit for bit anyway.
GameStateSnapshot CaptureGameState(engine::Engine& engine);

// FNV-1a over the bytes.
uint64_t HashText(const std::string& text);

}  // namespace app
