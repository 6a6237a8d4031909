/*
 * Checks a pool's bookkeeping by matching its idle and out lists against the objects it made. The
 * map holds the living ones and marks each when a list first names it, so leftovers count as lost
 * and repeats as doubled.
 */
#include "game/run/PoolAccount.h"

#include <unordered_map>

#include "engine/core/GameObject.h"

namespace game {

PoolAccount TallyPool(std::string pool, std::span<const engine::Ref<engine::GameObject>> made,
                      std::span<const engine::GameObject* const> idle, std::span<const engine::GameObject* const> out) {
  PoolAccount account{.pool = std::move(pool), .made = static_cast<int>(made.size())};
  // Each living object the pool made, and whether one of its lists has named it yet.
  std::unordered_map<const engine::GameObject*, bool> seen;
  for (const engine::Ref<engine::GameObject>& object : made) {
    if (const engine::GameObject* alive = object.get()) {
      seen.emplace(alive, false);
    } else {
      ++account.lost;
    }
  }
  const auto sort = [&](std::span<const engine::GameObject* const> list, int& tally) {
    for (const engine::GameObject* object : list) {
      const auto entry = seen.find(object);
      // A destroyed object still listed lands here too, besides counting as lost.
      if (entry == seen.end() || entry->second) {
        ++account.doubled;
        continue;
      }
      entry->second = true;
      ++tally;
    }
  };
  // Idle goes first, so an object in both lists counts as idle and doubled, not out.
  sort(idle, account.idle);
  sort(out, account.out);
  for (const auto& [object, named] : seen) {
    if (!named) ++account.lost;
  }
  return account;
}

}  // namespace game
