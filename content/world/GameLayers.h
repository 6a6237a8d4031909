#pragma once
// The game's layers: their indices, and naming them with the engine when the game starts.

namespace content {

namespace GameLayers {
inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2;  // casts with the default mask pass through (trigger helpers)
inline constexpr int kEnvironment = 6;    // ground, walls, props: what bullets and scanner rays stop at
inline constexpr int kHands = 8;          // the first-person hands and the tool they hold
inline constexpr int kNPC = 9;            // survivors' bodies
inline constexpr int kSymptom = 10;       // symptom decals the visual scanner looks for
inline constexpr int kZombie = 11;        // zombies' hit volumes
inline constexpr int kBackpackItem = 12;  // items laid out in the backpack search
inline constexpr int kWeapon = 13;        // the tower rifle: drawn while the booth's hands are hidden

inline constexpr const char* kHandsName = "Hands";
inline constexpr const char* kNPCName = "NPC";
}  // namespace GameLayers

// Gives the layers above their names ("Default", "Ignore Raycast", "Environment", "Hands", "NPC",
// "Symptom", "Zombie", "BackpackItem", "Weapon"). Safe to call more than once.
void NameGameLayers();

}  // namespace content
