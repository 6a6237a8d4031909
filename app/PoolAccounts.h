#pragma once
// The end-of-run account of the scene's pools: survivors, zombies and cached effects.

#include <vector>

#include "game/run/PoolAccount.h"

namespace engine {
class World;
}

namespace app {

// The account of each pool in the world, each logged on one line ("Pool account: ..."), an error when
// it does not balance. A scene without a pool gives none.
std::vector<game::PoolAccount> TakePoolAccounts(const engine::World& world);

}  // namespace app
