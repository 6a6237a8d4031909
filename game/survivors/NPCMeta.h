#pragma once
// Tells the pool which kind of survivor an instance is, so it can go back to the right queue.

#include "engine/core/Component.h"
#include "game/SharedTypes.h"

namespace game {

class NPCMeta : public engine::Component {
 public:
  NPCType npcType = NPCType::Male;
};

// "Male" or "Female", as log lines name the types.
constexpr const char* NPCTypeName(NPCType type) { return type == NPCType::Female ? "Female" : "Male"; }

}  // namespace game
