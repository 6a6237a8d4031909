/*
 * Registers display names with the engine for the layer indices the game uses; indices 1, 3 to 5
 * and 7 get none here.
 */
#include "content/world/GameLayers.h"

#include "engine/core/Layers.h"

namespace content {

void NameGameLayers() {
  engine::Layers::SetName(GameLayers::kDefault, "Default");
  engine::Layers::SetName(GameLayers::kIgnoreRaycast, "Ignore Raycast");
  engine::Layers::SetName(GameLayers::kEnvironment, "Environment");
  // Hands and NPC names come from header constants, so code using those constants follows a
  // rename.
  engine::Layers::SetName(GameLayers::kHands, GameLayers::kHandsName);
  engine::Layers::SetName(GameLayers::kNPC, GameLayers::kNPCName);
  engine::Layers::SetName(GameLayers::kSymptom, "Symptom");
  engine::Layers::SetName(GameLayers::kZombie, "Zombie");
  engine::Layers::SetName(GameLayers::kBackpackItem, "BackpackItem");
  engine::Layers::SetName(GameLayers::kWeapon, "Weapon");
}

}  // namespace content
