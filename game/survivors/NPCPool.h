#pragma once
// Every survivor of the scene, made once when the scene starts and kept hidden in one first-in,
// first-out queue per survivor type; the line, the checkpoint and the escort borrow them from here.

#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handles.h"
#include "game/SharedTypes.h"
#include "game/run/PoolAccount.h"
#include "game/survivors/NPCPrefabEntry.h"

namespace engine {
class GameObject;
}

namespace game {

class NPCPool : public engine::Component {
 public:
  std::vector<NPCPrefabEntry> npcPrefabs;
  std::map<NPCType, std::deque<engine::GameObject*>> poolDictionary;

  void Start() override;

  // A shown survivor of `npcType` (of a type drawn from the entries when none is given), or nullptr
  // with a warning when there is none to give.
  engine::GameObject* GetNPC(std::optional<NPCType> npcType = std::nullopt);
  // Hides the survivor and queues it again under its type.
  void ReturnNPC(engine::GameObject* npc);

  // Every survivor the pool made: waiting in a queue, out in the scene, or lost.
  PoolAccount Account() const;

 private:
  void WarnMissingType(NPCType type) const;

  std::vector<engine::Ref<engine::GameObject>> made_;
  std::vector<engine::GameObject*> handedOut_;  // given by GetNPC and not returned yet
};

}  // namespace game
