/*
 * Gathers one account from each survivor pool, zombie pool manager and spawner it finds in a
 * world, then logs them in that order and returns them. All accounts are collected before the
 * first is logged, so the log lines stand together at the end.
 */
#include "app/PoolAccounts.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/defence/ZombiePoolManager.h"
#include "game/survivors/NPCPool.h"
#include "game/weapons/Spawner.h"

namespace app {
namespace {

template <class Pool>
void AddAccounts(const engine::World& world, std::vector<game::PoolAccount>& accounts) {
  std::vector<Pool*> pools;
  world.FindObjectsOfType(pools, true);
  for (const Pool* pool : pools) accounts.push_back(pool->Account());
}

void LogAccount(const game::PoolAccount& account) {
  // Both levels share this format, so an unbalanced account reads like a balanced one and differs
  // only in its severity.
  constexpr const char* kLine = "Pool account: {} made {}, idle {}, out {}, lost {}, doubled {}";
  if (account.Balanced()) {
    engine::Log::Info(kLine, account.pool, account.made, account.idle, account.out, account.lost, account.doubled);
  } else {
    engine::Log::Error(kLine, account.pool, account.made, account.idle, account.out, account.lost, account.doubled);
  }
}

}  // namespace

std::vector<game::PoolAccount> TakePoolAccounts(const engine::World& world) {
  std::vector<game::PoolAccount> accounts;
  AddAccounts<game::NPCPool>(world, accounts);
  AddAccounts<game::ZombiePoolManager>(world, accounts);
  AddAccounts<game::Spawner>(world, accounts);
  for (const game::PoolAccount& account : accounts) LogAccount(account);
  return accounts;
}

}  // namespace app
