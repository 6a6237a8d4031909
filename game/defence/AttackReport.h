#pragma once
// The account of each zombie attack for testers and balance runs: the scanning wave it broke into,
// the zombies that came and fell, how low the barrier went, the rounds fired and the hits, and how it
// ended. The attack director opens a record when the wave starts and keeps it up to date; zombies
// count the hits they take. The app writes the records out with the run's account.

#include <string>
#include <vector>

namespace game {

struct AttackRecord {
  int scanning_wave = 0;
  int zombies_spawned = 0;
  int zombies_killed = 0;
  float barrier_lowest_health = 0.0f;
  int shots = 0;
  int hits = 0;
  std::string outcome;  // "won", "breached", or empty while the wave runs
};

struct AttackReport {
  std::vector<AttackRecord> attacks;

  static AttackReport& Current() {
    static AttackReport report;
    return report;
  }

  // The attack being fought, or null between attacks.
  AttackRecord* Open() { return !attacks.empty() && attacks.back().outcome.empty() ? &attacks.back() : nullptr; }
  void CountHit() {
    if (AttackRecord* record = Open()) ++record->hits;
  }
  void Clear() { attacks.clear(); }
};

}  // namespace game
