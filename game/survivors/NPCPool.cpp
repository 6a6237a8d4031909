/*
 * Lends out survivors made in advance, so none is created during play. GetNPC moves one from its
 * type's queue to handedOut_ and shows it; ReturnNPC hides it and queues it under the type its
 * NPCMeta names. made_ keeps a reference to each survivor, and Account compares it with the queues
 * and handedOut_.
 */
#include "game/survivors/NPCPool.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/survivors/NPCMeta.h"

namespace game {

void NPCPool::Start() {
  for (const NPCPrefabEntry& entry : npcPrefabs) {
    if (!entry.prefab) {
      engine::Log::Warning("[POOL] Skipping NPC type {} — prefab not assigned.", NPCTypeName(entry.npcType));
      continue;
    }
    std::deque<engine::GameObject*> pool;
    for (int i = 0; i < entry.initialPoolSize; ++i) {
      engine::GameObject& npc = engine::Instantiate(*entry.prefab);
      npc.SetActive(false);
      pool.push_back(&npc);
      made_.emplace_back(npc);
    }
    // A later entry of the same type replaces the earlier one's queue.
    poolDictionary[entry.npcType] = std::move(pool);
  }
  // Room for every survivor to be out at once, so lending need not grow the list.
  handedOut_.reserve(made_.size());
}

engine::GameObject* NPCPool::GetNPC(std::optional<NPCType> npcType) {
  if (!npcType) {
    if (npcPrefabs.empty()) {
      engine::Log::Warning("[POOL] No NPC types available.");
      return nullptr;
    }
    // Entries skipped for a missing template still take part in the draw.
    const int index = engine::Random::Range(0, static_cast<int>(npcPrefabs.size()));
    // The draw is over entries, not types: with entries Male, Male and Female, Male comes up two
    // times in three. If the drawn type's queue is empty the call gives nullptr, even while
    // another type has survivors waiting.
    npcType = npcPrefabs[static_cast<size_t>(index)].npcType;
  }
  auto found = poolDictionary.find(*npcType);
  if (found == poolDictionary.end()) {
    WarnMissingType(*npcType);
    return nullptr;
  }
  std::deque<engine::GameObject*>& pool = found->second;
  if (pool.empty()) {
    engine::Log::Warning("[POOL] Pool for NPC type '{}' is empty. Consider increasing initialPoolSize.",
                         NPCTypeName(*npcType));
    return nullptr;
  }
  engine::GameObject* npc = pool.front();
  pool.pop_front();
  npc->SetActive(true);
  handedOut_.push_back(npc);
  return npc;
}

void NPCPool::ReturnNPC(engine::GameObject* npc) {
  if (!npc) return;
  if (const auto out = std::find(handedOut_.begin(), handedOut_.end(), npc); out != handedOut_.end()) {
    handedOut_.erase(out);
  }
  // Done before the NPCMeta check, so a survivor without one is still hidden, but then stands in
  // neither a queue nor handedOut_.
  npc->SetActive(false);
  const NPCMeta* meta = npc->GetComponent<NPCMeta>();
  if (!meta) {
    engine::Log::Warning("Returned NPC does not have NPCMeta attached.");
    return;
  }
  // Creates the queue when the type had none.
  poolDictionary[meta->npcType].push_back(npc);
}

PoolAccount NPCPool::Account() const {
  std::vector<const engine::GameObject*> idle;
  for (const auto& [type, pool] : poolDictionary) idle.insert(idle.end(), pool.begin(), pool.end());
  const std::vector<const engine::GameObject*> out(handedOut_.begin(), handedOut_.end());
  return TallyPool("survivors", made_, idle, out);
}

// Lists the types that have a queue, even an empty one.
void NPCPool::WarnMissingType(NPCType type) const {
  std::string available;
  for (const auto& [pooledType, pool] : poolDictionary) {
    if (!available.empty()) available += ", ";
    available += NPCTypeName(pooledType);
  }
  engine::Log::Warning("[POOL] No NPC type '{}' found in pool dictionary. Available types: {}", NPCTypeName(type),
                       available);
}

}  // namespace game
