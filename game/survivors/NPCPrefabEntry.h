#pragma once
// One line of the pool's list, set up in the scene: which template supplies a survivor type, and how
// many copies of it are made when the scene starts.

#include "game/SharedTypes.h"

namespace engine {
struct Prefab;
}

namespace game {

struct NPCPrefabEntry {
  NPCType npcType = NPCType::Male;
  const engine::Prefab* prefab = nullptr;  // may be missing; the entry is then skipped when the pool is built
  int initialPoolSize = 5;
};

}  // namespace game
