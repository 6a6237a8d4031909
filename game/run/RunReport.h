#pragma once
// The run's account for testers and balance runs: each decision, each wave's settlement and each
// attack roll, recorded by the game as they happen. The game only appends here; the app writes the
// account out when the run ends.

#include <string>
#include <vector>

namespace game {

struct DecisionRecord {
  int wave = 0;
  std::string state;     // the survivor's true state ("NotInfected", "Quarantine", "Liquidation")
  std::string expected;  // the zone that state belongs in ("Quarantine", "Liquidation", "Safe")
  std::string chosen;    // the zone the player sent the survivor to
  bool right = false;
  int income = 0;
  int penalty = 0;
  int xp = 0;
  int restricted_approved = 0;  // restricted items let through in the backpack search
  // The inspection behind the decision. The carried symptoms are the hidden truth, kept for the
  // account only; the rest is what the record held when the player accepted.
  std::vector<std::string> symptoms_carried{};   // each kind the survivor showed, once, in the order put on
  std::vector<std::string> symptoms_recorded{};  // each kind the visual scanner recorded, in recording order
  float bpm = 0.0f;                              // the heart-rate reading, 0 for none
  float temperature = 0.0f;                      // the temperature reading, 0 for none
  float inspect_seconds = 0.0f;                  // game time from reaching the checkpoint to the accept
};

struct WaveRecord {
  int wave = 0;
  std::string settlement;  // "continue", "double", "cashback" or "declined"
  int net_income = 0;
  int money_before = 0;
  int money_after = 0;
  int xp_before = 0;
  int xp_after = 0;
  int rank_before = 0;
  int rank_after = 0;
};

struct AttackRollRecord {
  int wave = 0;
  float chance = 0.0f;
  float roll = 0.0f;
  bool triggered = false;
};

struct RunReport {
  std::vector<DecisionRecord> decisions;
  std::vector<WaveRecord> waves;
  std::vector<AttackRollRecord> attack_rolls;

  // The account of the running process.
  static RunReport& Current() {
    static RunReport report;
    return report;
  }

  void Clear() {
    decisions.clear();
    waves.clear();
    attack_rolls.clear();
  }
};

}  // namespace game
