#pragma once
// The end-of-run account of a pool of made-once objects (survivors, zombies, cached effects): how many
// it made, how many wait in it, how many are out, and any it lost track of. A long run that leaks or
// doubles a pooled object shows here before it shows as a missing survivor or a frozen wave.

#include <span>
#include <string>

#include "engine/core/Handles.h"

namespace engine {
class GameObject;
}

namespace game {

struct PoolAccount {
  std::string pool;
  int made = 0;     // objects the pool made for itself
  int idle = 0;     // waiting in the pool
  int out = 0;      // handed out and not back yet
  int lost = 0;     // made, but destroyed or neither waiting nor out
  int doubled = 0;  // listed a second time (twice waiting, waiting and out at once) or not the pool's own

  bool Balanced() const { return lost == 0 && doubled == 0 && idle + out == made; }
};

// Sorts the objects a pool made into waiting, out and lost, from the pool's own lists of both.
PoolAccount TallyPool(std::string pool, std::span<const engine::Ref<engine::GameObject>> made,
                      std::span<const engine::GameObject* const> idle, std::span<const engine::GameObject* const> out);

}  // namespace game
