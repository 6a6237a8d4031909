#pragma once
// A headless scene with the object cache, for the bullet and cache tests: a Spawner whose caches are
// set before it wakes, and helpers to find the copies it made.

#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "game/weapons/Spawner.h"
#include "tests/support/Harness.h"

namespace weapons_testing {

// A template that builds nothing but an object (plus what `build` adds).
inline engine::Prefab MakeTemplate(std::string name, std::function<void(engine::GameObject&)> build = {}) {
  return engine::Prefab{std::move(name), build ? std::move(build) : [](engine::GameObject&) {}};
}

struct CacheEntry {
  const engine::Prefab* objectTemplate;
  int32_t cacheSize;
};

inline game::Spawner& AddSpawner(testing_support::Harness& harness, std::initializer_list<CacheEntry> entries) {
  harness.world().BeginBuild();
  engine::GameObject& object = harness.world().CreateObject("Spawner");
  auto& spawner = object.AddComponent<game::Spawner>();
  for (const CacheEntry& entry : entries) {
    game::ObjectCache cache;
    cache.objectTemplate = entry.objectTemplate;
    cache.cacheSize = entry.cacheSize;
    spawner.caches.push_back(std::move(cache));
  }
  harness.world().EndBuild();
  return spawner;
}

// The cache copy named `name`, active or not; nullptr when there is none.
inline engine::GameObject* FindCopy(const game::Spawner& spawner, std::string_view name) {
  for (const game::ObjectCache& cache : spawner.caches) {
    for (const auto& copy : cache.objects) {
      if (copy && copy->name() == name) return copy.get();
    }
  }
  return nullptr;
}

// How many copies of the cache at `index` are handed out now.
inline int ActiveCopies(const game::Spawner& spawner, size_t index) {
  int active = 0;
  for (const auto& copy : spawner.caches[index].objects) active += copy && copy->activeInHierarchy() ? 1 : 0;
  return active;
}

// Whether any captured line of that level contains `part`.
inline bool LoggedPart(engine::LogLevel level, std::string_view part) {
  for (const engine::LogLine& line : engine::LogCapture::Lines()) {
    if (line.level == level && line.text.find(part) != std::string::npos) return true;
  }
  return false;
}

}  // namespace weapons_testing
