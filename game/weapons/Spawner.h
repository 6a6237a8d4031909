#pragma once
// The scene's object cache: one per gameplay scene, reached through `Spawner::spawner`. Spawn and
// Destroy stand in for creating and destroying objects; a template without a cache (or a scene
// without a Spawner) is created fresh and really destroyed.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handles.h"
#include "engine/core/Math.h"
#include "game/run/PoolAccount.h"
#include "game/weapons/ObjectCache.h"

namespace engine {
class GameObject;
struct Prefab;
}  // namespace engine

namespace game {

class Spawner : public engine::Component {
 public:
  // The most recently woken Spawner; empty when the scene has none.
  static inline engine::Ref<Spawner> spawner;

  std::vector<ObjectCache> caches;  // set by the scene before it wakes

  // Keyed by the copy's handle: true while handed out, false while free. Every copy of a cache is in
  // the map from set-up on, so returning a copy that was never handed out keeps it in the cache.
  std::unordered_map<uint64_t, bool> activeCachedObjects;

  void Awake() override;
  void OnDestroy() override;

  // Places, rotates and switches on a copy of `objectTemplate` (so its enable logic sees the new pose).
  static engine::GameObject& Spawn(const engine::Prefab& objectTemplate, const engine::Vector3& position,
                                   const engine::Quaternion& rotation);
  // A cached copy goes back to its cache, switched off (again, harmlessly); anything else is destroyed.
  static void Destroy(engine::GameObject& object);

  // Whether `object` is one of this Spawner's copies, and whether it is handed out now.
  bool IsCached(const engine::GameObject& object) const;
  bool IsHandedOut(const engine::GameObject& object) const;

  // Used by ObjectCache: records a copy (made at set-up or remade after its destroy) as free.
  void Track(const engine::GameObject& object);
  void Forget(engine::HandleId id);

  // Every entry of every cache: free, handed out, or missing from the hand-out map; map entries that
  // belong to no entry count as doubled.
  PoolAccount Account() const;

 private:
  ObjectCache* FindCache(const engine::Prefab& objectTemplate);
  static uint64_t KeyOf(engine::HandleId id) { return (uint64_t{id.generation} << 32) | id.index; }
};

}  // namespace game
