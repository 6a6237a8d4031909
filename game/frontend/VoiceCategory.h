#pragma once
// Which voice line a voice player is asked for: the inspector's, the sergeant's, or one of the
// survivor's lines at arrival and when sent to a zone. The numbers are the content's and never change.

#include <cstdint>
#include <string_view>

namespace game {

enum class VoiceCategory : int32_t {
  Player = 0,
  Sergeant = 1,
  NPC_Arrival = 2,
  NPC_Quarantine = 3,
  NPC_Liquidation = 4,
  NPC_SafeZone = 5,
};
inline constexpr int kVoiceCategoryCount = 6;

// The category's name as written above ("NPC_Arrival"); empty for a number that is none of them.
constexpr std::string_view VoiceCategoryName(VoiceCategory category) {
  switch (category) {
    case VoiceCategory::Player:
      return "Player";
    case VoiceCategory::Sergeant:
      return "Sergeant";
    case VoiceCategory::NPC_Arrival:
      return "NPC_Arrival";
    case VoiceCategory::NPC_Quarantine:
      return "NPC_Quarantine";
    case VoiceCategory::NPC_Liquidation:
      return "NPC_Liquidation";
    case VoiceCategory::NPC_SafeZone:
      return "NPC_SafeZone";
  }
  return {};
}

}  // namespace game
