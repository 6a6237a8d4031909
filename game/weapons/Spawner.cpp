/*
 * Hands out recycled copies in place of new objects. Each ObjectCache picks which copy comes next,
 * while the map here records whether a copy is out; the caches fill it through Track and Forget.
 * Spawn and Destroy are static, find the current Spawner themselves and fall back to the engine's
 * own calls when it or a matching cache is absent.
 */
#include "game/weapons/Spawner.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"

namespace game {

void Spawner::Awake() {
  spawner = this;
  size_t total = 0;
  // A negative size counts as zero; cast to size_t, it would ask for an enormous reservation.
  for (const ObjectCache& cache : caches) total += cache.cacheSize > 0 ? static_cast<size_t>(cache.cacheSize) : 0;
  activeCachedObjects.reserve(total);
  // The result can be dropped: a refused cache holds no copies, so FindCache passes it over and
  // its template is created fresh.
  for (ObjectCache& cache : caches) cache.Initialize(*this);
}

void Spawner::OnDestroy() {
  if (spawner.get() == this) spawner.Reset();
}

engine::GameObject& Spawner::Spawn(const engine::Prefab& objectTemplate, const engine::Vector3& position,
                                   const engine::Quaternion& rotation) {
  Spawner* owner = spawner.get();
  ObjectCache* cache = owner != nullptr ? owner->FindCache(objectTemplate) : nullptr;
  if (cache == nullptr) return engine::Instantiate(objectTemplate, position, rotation);

  // With every copy in use, this one has just been taken back through Destroy, so it arrives
  // switched off like a free one.
  engine::GameObject& copy = cache->GetNextObjectInCache(*owner);
  // A hole taken back while it still sits on what it hit (perhaps switched off with it) starts free.
  if (copy.transform().parent() != nullptr) copy.transform().SetParent(nullptr);
  copy.transform().SetPositionAndRotation(position, rotation);
  copy.SetActive(true);
  owner->activeCachedObjects[KeyOf(copy.handle())] = true;
  return copy;
}

void Spawner::Destroy(engine::GameObject& object) {
  Spawner* owner = spawner.get();
  if (owner == nullptr || !owner->IsCached(object)) {
    engine::Destroy(object);
    return;
  }
  object.SetActive(false);
  owner->activeCachedObjects[KeyOf(object.handle())] = false;
}

bool Spawner::IsCached(const engine::GameObject& object) const {
  return activeCachedObjects.contains(KeyOf(object.handle()));
}

bool Spawner::IsHandedOut(const engine::GameObject& object) const {
  const auto entry = activeCachedObjects.find(KeyOf(object.handle()));
  return entry != activeCachedObjects.end() && entry->second;
}

void Spawner::Track(const engine::GameObject& object) { activeCachedObjects[KeyOf(object.handle())] = false; }

void Spawner::Forget(engine::HandleId id) { activeCachedObjects.erase(KeyOf(id)); }

// Each entry is counted in made and in exactly one of lost, out or idle, so those three add up to
// made.
PoolAccount Spawner::Account() const {
  PoolAccount account{.pool = "cached objects"};
  size_t entries = 0;
  for (const ObjectCache& cache : caches) {
    const std::span<const engine::HandleId> ids = cache.copyIds();
    for (size_t index = 0; index < cache.objects.size(); ++index) {
      ++account.made;
      const auto entry = activeCachedObjects.find(KeyOf(ids[index]));
      if (entry == activeCachedObjects.end()) {
        ++account.lost;
        continue;
      }
      ++entries;
      // A copy destroyed with what it sat on waits as free: the next search makes it again.
      if (entry->second && cache.objects[index]) {
        ++account.out;
      } else {
        ++account.idle;
      }
    }
  }
  // With 12 keys in the map and 10 of them matched to entries, 2 are doubled.
  account.doubled = static_cast<int>(activeCachedObjects.size() - entries);
  return account;
}

ObjectCache* Spawner::FindCache(const engine::Prefab& objectTemplate) {
  for (ObjectCache& cache : caches) {
    // Templates are matched by address, and the first match decides even if that cache was
    // refused.
    if (cache.objectTemplate == &objectTemplate) return cache.initialized() ? &cache : nullptr;
  }
  return nullptr;
}

}  // namespace game
