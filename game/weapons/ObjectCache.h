#pragma once
// A fixed set of pre-made, switched-off copies of one object template, handed out in cyclic order so
// bullets, cases, impacts, holes and explosions are recycled instead of created and destroyed.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Handles.h"

namespace engine {
class GameObject;
struct Prefab;
}  // namespace engine

namespace game {

class Spawner;

struct ObjectCache {
  // The template it serves (`template` in the scene's terms; the word is reserved in C++).
  const engine::Prefab* objectTemplate = nullptr;
  int32_t cacheSize = 10;  // copies made when the cache is set up; below 1 the cache is refused
  // The copies. An entry reads as empty once its copy was destroyed with a parent it was attached
  // to (a hole on a boss that died); it is made again the next time the search passes it.
  std::vector<engine::Ref<engine::GameObject>> objects;
  int32_t cacheIndex = 0;  // where the next search starts

  // Makes the copies, switched off and named "<template>_<index>". Returns false, with an error, for
  // a cache without a template or with a size below 1; such a cache hands out nothing.
  bool Initialize(Spawner& owner);
  bool initialized() const { return !objects.empty(); }

  // The next free copy; when all are in use, the most recently handed-out one, taken back first.
  // Only on an initialized cache (Spawner::Spawn asks no other).
  engine::GameObject& GetNextObjectInCache(Spawner& owner);

  // The handle each entry's copy was made with (kept while the copy is gone, until it is made again).
  std::span<const engine::HandleId> copyIds() const { return objectIds_; }

 private:
  engine::GameObject& CreateCopy(Spawner& owner, int32_t index);
  engine::GameObject& EntryAt(Spawner& owner, int32_t index);
  std::vector<engine::HandleId> objectIds_;  // each copy's handle, to forget it once it is destroyed
  bool warnedExhausted_ = false;             // the exhaustion warning is given once per cache
};

}  // namespace game
