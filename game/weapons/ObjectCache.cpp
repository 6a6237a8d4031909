#include "game/weapons/ObjectCache.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "game/weapons/Spawner.h"

namespace game {

bool ObjectCache::Initialize(Spawner& owner) {
  if (objectTemplate == nullptr) {
    engine::Log::Error("[Spawner] A cache on '{}' has no template; it is skipped", owner.gameObject().name());
    return false;
  }
  if (cacheSize < 1) {
    engine::Log::Error("[Spawner] Cache of {} has size {}; a cache needs at least 1 object, so {} is created fresh",
                       objectTemplate->name, cacheSize, objectTemplate->name);
    return false;
  }
  objects.assign(static_cast<size_t>(cacheSize), {});
  objectIds_.assign(static_cast<size_t>(cacheSize), {});
  for (int32_t index = 0; index < cacheSize; ++index) CreateCopy(owner, index);
  cacheIndex = 0;
  return true;
}

engine::GameObject& ObjectCache::CreateCopy(Spawner& owner, int32_t index) {
  engine::GameObject& copy = owner.gameObject().world().Instantiate(*objectTemplate);
  copy.SetActive(false);
  copy.SetName(objectTemplate->name + "_" + std::to_string(index));
  objects[static_cast<size_t>(index)] = copy;
  objectIds_[static_cast<size_t>(index)] = copy.handle();
  owner.Track(copy);
  return copy;
}

engine::GameObject& ObjectCache::EntryAt(Spawner& owner, int32_t index) {
  if (engine::GameObject* copy = objects[static_cast<size_t>(index)].get()) return *copy;
  // Destroyed with something it was attached to: make it again so the cache keeps its size.
  owner.Forget(objectIds_[static_cast<size_t>(index)]);
  return CreateCopy(owner, index);
}

engine::GameObject& ObjectCache::GetNextObjectInCache(Spawner& owner) {
  // The copies made at set-up, whatever has been written to cacheSize or cacheIndex since.
  const auto count = static_cast<int32_t>(objects.size());
  cacheIndex = ((cacheIndex % count) + count) % count;
  engine::GameObject* found = nullptr;
  for (int32_t examined = 0; examined < count; ++examined) {
    found = &EntryAt(owner, cacheIndex);
    if (!found->activeInHierarchy()) break;
    cacheIndex = (cacheIndex + 1) % count;
  }
  if (found->activeInHierarchy()) {
    // Every copy is in use. The search went once round, so it ended on the copy just before where it
    // started: the most recently handed out when hand-outs ran in order.
    if (!warnedExhausted_) {
      engine::Log::Warning("Spawn of {0} exceeds cache size of {1}! Reusing active object.", objectTemplate->name,
                           count);
      warnedExhausted_ = true;
    }
    Spawner::Destroy(*found);
  }
  cacheIndex = (cacheIndex + 1) % count;
  return *found;
}

}  // namespace game
