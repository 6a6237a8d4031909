/*
 * Gives scoped enumerations with explicit numbers, plus constexpr functions that turn an infection
 * state or a destination zone into its text.
 */
#pragma once
// Small enumerations every subsystem shares.

namespace game {

enum class InfectionState { NotInfected = 0, Quarantine = 1, Liquidation = 2 };
// The numbers do not line up with InfectionState: Quarantine is 0 here but 1 there, so convert by
// name, not by cast.
enum class DestinationZone { Quarantine = 0, Liquidation = 1, Safe = 2 };
enum class SymptomSide { Front = 0, Back = 1, Left = 2, Right = 3 };
enum class GameplayMode { Shooting = 0, Scanning = 1 };
enum class NPCType { Male = 0, Female = 1 };

// The names as log lines and the run's account write them.
constexpr const char* InfectionStateName(InfectionState state) {
  switch (state) {
    case InfectionState::NotInfected:
      return "NotInfected";
    case InfectionState::Quarantine:
      return "Quarantine";
    case InfectionState::Liquidation:
      return "Liquidation";
  }
  // Reached by a value outside the enumerators, such as a cast from 3.
  return "Unknown";
}

constexpr const char* DestinationZoneName(DestinationZone zone) {
  switch (zone) {
    case DestinationZone::Quarantine:
      return "Quarantine";
    case DestinationZone::Liquidation:
      return "Liquidation";
    case DestinationZone::Safe:
      return "Safe";
  }
  return "Unknown";
}

}  // namespace game
