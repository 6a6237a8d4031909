/*
 * Runs the zombie waves from a pool built once at the start. StartNextWave fixes the wave's total,
 * a sequence then spawns the zombies one by one, and each one handed back raises the kill count
 * until it reaches the total and an end screen opens. A zombie that cannot spawn lowers the total
 * instead, so the wave can still end. The useLegacyAnimation flag selects which pair of idle queue
 * and active list is used; bosses join the active list but are created for their wave and
 * destroyed afterwards.
 */
#include "game/defence/ZombiePoolManager.h"

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"
#include "game/defence/SafeZoneManager.h"
#include "game/defence/ZombieController.h"
#include "game/defence/ZombieControllerLegacyAnim.h"
#include "game/defence/ZombieWaveUI.h"
#include "game/economy/RankManager.h"
#include "game/frontend/GameModeManager.h"

namespace game {

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

// Recovers the template's name from a copy's name: "Walker (Clone)" loses its suffix, then the
// space left behind, and becomes "Walker".
std::string_view TemplateNameOf(std::string_view copyName) {
  if (copyName.ends_with(kCloneSuffix)) copyName.remove_suffix(kCloneSuffix.size());
  while (!copyName.empty() && copyName.front() == ' ') copyName.remove_prefix(1);
  while (!copyName.empty() && copyName.back() == ' ') copyName.remove_suffix(1);
  return copyName;
}

// The list must not be empty; callers check that beforehand. The drawn entry itself may be null.
template <class T>
T* DrawFrom(const std::vector<T*>& items) {
  return items[engine::Random::Range(0, static_cast<int>(items.size()))];
}

}  // namespace

void ZombiePoolManager::Start() {
  // Room for the whole pool plus one boss, so the lists need not grow during a wave.
  activeAnimatorZombies.reserve(poolSize + 1);
  activeLegacyZombies.reserve(poolSize + 1);
  BuildPool();
}

void ZombiePoolManager::BuildPool() {
  if (zombiePrefabs.empty()) {
    engine::Log::Error("{} has no zombie templates; its waves will find no zombies.", gameObject().name());
    return;
  }
  for (int i = 0; i < poolSize; ++i) {
    const engine::Prefab* prefab = DrawFrom(zombiePrefabs);
    // An empty template slot uses up its turn, so the pool can end up smaller than poolSize.
    if (!prefab) continue;
    engine::GameObject& zombie = gameObject().world().Instantiate(*prefab);
    zombie.SetActive(false);
    // A copy without a controller of the scene's kind stays switched off and unpooled.
    const void* pooled = nullptr;
    if (useLegacyAnimation) {
      if (auto* controller = zombie.GetComponent<ZombieControllerLegacyAnim>()) {
        legacyZombiePool.push_back(controller);
        pooled = controller;
      }
    } else if (auto* controller = zombie.GetComponent<ZombieController>()) {
      animatorZombiePool.push_back(controller);
      pooled = controller;
    }
    if (pooled) {
      // These two lists grow together: the same index means the same zombie in both, which Account
      // relies on to get from a controller to its body.
      pooledControllers_.push_back(pooled);
      pooledBodies_.emplace_back(zombie);
    }
  }
}

// Sorts the pooled bodies into idle and out and lets TallyPool compare them with what was built.
// An idle controller that was never built here is added to the doubled count.
PoolAccount ZombiePoolManager::Account() const {
  std::vector<const engine::GameObject*> idle;
  std::vector<const engine::GameObject*> out;
  int strangers = 0;  // idle controllers the pool never built
  // By the controller's address alone: a pooled body that was destroyed is not touched.
  const auto sortBodies = [&](const auto& controllers, std::vector<const engine::GameObject*>& into, bool idleList) {
    for (const void* controller : controllers) {
      const auto at = std::find(pooledControllers_.begin(), pooledControllers_.end(), controller);
      if (at != pooledControllers_.end()) {
        into.push_back(pooledBodies_[static_cast<size_t>(at - pooledControllers_.begin())].get());
      } else if (idleList) {
        ++strangers;
      }  // an unpooled zombie out in a wave is a boss
    }
  };
  sortBodies(animatorZombiePool, idle, true);
  sortBodies(legacyZombiePool, idle, true);
  sortBodies(activeAnimatorZombies, out, false);
  sortBodies(activeLegacyZombies, out, false);
  PoolAccount account = TallyPool("zombies", pooledBodies_, idle, out);
  account.doubled += strangers;
  return account;
}

// Grows linearly and is capped by the pool: with a base of 10, an increment of 3 and a pool of 15,
// wave 2 gets 13 and wave 4 gets 15 instead of 19.
int ZombiePoolManager::NormalZombiesInWave(int waveNumber) const {
  const int wanted = baseZombiesPerWave + (waveNumber - 1) * zombiesIncrementPerWave;
  if (wanted < baseZombiesPerWave) return baseZombiesPerWave;
  return std::min(wanted, poolSize);
}

int ZombiePoolManager::WaveNumber() {
  if (!gameManagerTotalScans) {
    if (!warnedNoWaveNumber_)
      engine::Log::Warning("No scanning wave number is wired to the zombie pool; wave 1 is used.");
    warnedNoWaveNumber_ = true;
    return 1;
  }
  return gameManagerTotalScans();
}

// One null entry is enough to refuse the wave, because spawning draws at random and uses the drawn
// spawn point without a check.
bool ZombiePoolManager::CanStartWave() const {
  // Without spawn points or targets no zombie could come or arrive, and the wave would never end.
  if (spawnPoints.empty() || std::find(spawnPoints.begin(), spawnPoints.end(), nullptr) != spawnPoints.end()) {
    engine::Log::Error("The zombie wave has no spawn points (or an empty one); it does not start.");
    return false;
  }
  if (zombieTargets.empty() || std::find(zombieTargets.begin(), zombieTargets.end(), nullptr) != zombieTargets.end()) {
    engine::Log::Error("The zombie wave has no barrier targets (or an empty one); it does not start.");
    return false;
  }
  return true;
}

void ZombiePoolManager::StartNextWave() {
  if (waveInProgress) {
    engine::Log::Warning("Wave already in progress.");
    return;
  }
  if (!CanStartWave()) return;
  waveInProgress = true;
  zombiesKilledInWave = 0;

  const int shownWave = WaveNumber();
  // The interface shows the number as delivered, while the size is computed from at least 1, so a
  // count of 0 gives the zombies of wave 1.
  const int wave = std::max(1, shownWave);
  int normal = NormalZombiesInWave(wave);
  // The boss takes the place of one normal zombie: 10 become 9 plus the boss. With no normal
  // zombies the boss comes alone and the total is 1.
  if (BossComes() && normal > 0) normal -= 1;
  currentWaveZombies = normal + (BossComes() ? 1 : 0);
  engine::Log::Info("Starting Wave {0} | Normal: {1} | Boss: {2}", wave, normal, BossComes() ? "1" : "0");
  if (waveUI) waveUI->SetWave(shownWave, currentWaveZombies);
  // Started last, because a failed spawn lowers the total and updates the interface, so both must
  // be set by then.
  StartSequence(SpawnSequence(normal));
}

// Kills during spawning cannot end the wave early, since the total already includes the zombies
// still to come. The delay also follows the last normal zombie, so the boss arrives one spawnDelay
// after it.
engine::Sequence ZombiePoolManager::SpawnSequence(int normalZombies) {
  for (int i = 0; i < normalZombies; ++i) {
    SpawnZombie();
    co_await engine::WaitForSeconds(spawnDelay);
  }
  if (BossComes()) SpawnBoss();
}

engine::Transform* ZombiePoolManager::RandomSpawnPoint() const { return DrawFrom(spawnPoints); }

engine::Transform* ZombiePoolManager::RandomTarget() const { return DrawFrom(zombieTargets); }

template <class Controller>
bool ZombiePoolManager::SpawnFromPool(std::deque<Controller*>& pool, std::vector<Controller*>& active,
                                      const char* emptyWarning) {
  engine::Transform* spawnPoint = RandomSpawnPoint();
  engine::Transform* target = RandomTarget();
  if (pool.empty()) {
    engine::Log::Warning("{}", emptyWarning);
    return false;
  }
  // Taken from the front and returned to the back, so the zombies rest in turn.
  Controller* zombie = pool.front();
  pool.pop_front();
  zombie->transform().SetPositionAndRotation(spawnPoint->position(), spawnPoint->rotation());
  // A zombie that refuses to start goes back to the queue without entering the active list; the
  // false result makes SpawnZombie drop it from the total.
  if (!zombie->Initialize(target, this)) {
    pool.push_back(zombie);
    return false;
  }
  active.push_back(zombie);
  return true;
}

void ZombiePoolManager::SpawnZombie() {
  const bool spawned =
      useLegacyAnimation
          ? SpawnFromPool(legacyZombiePool, activeLegacyZombies, "No legacy zombies available in pool!")
          : SpawnFromPool(animatorZombiePool, activeAnimatorZombies, "No animator zombies available in pool!");
  if (!spawned) DropFromWave();
}

void ZombiePoolManager::SpawnBoss() {
  engine::Transform* spawnPoint = RandomSpawnPoint();
  engine::GameObject& boss =
      gameObject().world().Instantiate(*bossZombiePrefab, spawnPoint->position(), spawnPoint->rotation());
  ZombieAgent* controller = nullptr;
  if (useLegacyAnimation) {
    controller = boss.GetComponent<ZombieControllerLegacyAnim>();
  } else {
    controller = boss.GetComponent<ZombieController>();
  }
  if (!controller) {
    engine::Log::Warning("The boss template {} has no zombie controller of this scene's kind; it is removed.",
                         bossZombiePrefab->name);
    gameObject().world().Destroy(boss);
    DropFromWave();
    return;
  }
  if (!controller->Initialize(RandomTarget(), this)) {
    gameObject().world().Destroy(boss);
    DropFromWave();
    return;
  }
  if (useLegacyAnimation) {
    // The cast is valid because the same flag chose the component type above.
    activeLegacyZombies.push_back(static_cast<ZombieControllerLegacyAnim*>(controller));
  } else {
    activeAnimatorZombies.push_back(static_cast<ZombieController*>(controller));
  }
  engine::Log::Info("Boss zombie spawned!");
}

// Lowers the total rather than counting a kill. If 9 of 10 have fallen and the tenth cannot spawn,
// the total becomes 9 and the wave completes here.
void ZombiePoolManager::DropFromWave() {
  currentWaveZombies = std::max(0, currentWaveZombies - 1);
  if (waveUI) waveUI->OnZombieNotSpawned();
  CompleteWaveIfOver();
}

void ZombiePoolManager::ZombieKilledNotification() {
  // Experience gathers here apart from the wave's kill count, which rises when the body is
  // returned, and is kept until ShowRank.
  totalXPGained += xpPerZombie;
  if (zombieKillNotificationUI) StartSequence(KillBannerSequence());
}

engine::Sequence ZombiePoolManager::KillBannerSequence() {
  // Switching off first makes a banner still up from an earlier kill appear afresh.
  zombieKillNotificationUI->SetActive(false);
  zombieKillNotificationUI->SetActive(true);
  co_await engine::WaitForSeconds(kKillBannerSeconds);
  zombieKillNotificationUI->SetActive(false);
}

// Goes by name alone, so a boss template needs a name that no pool template has; otherwise its
// body would be queued instead of destroyed.
bool ZombiePoolManager::IsPooledTemplate(const engine::GameObject& zombie) const {
  const std::string_view templateName = TemplateNameOf(zombie.name());
  return std::any_of(zombiePrefabs.begin(), zombiePrefabs.end(),
                     [&](const engine::Prefab* prefab) { return prefab && prefab->name == templateName; });
}

template <class Controller>
void ZombiePoolManager::ReturnToPool(Controller* zombie, std::deque<Controller*>& pool,
                                     std::vector<Controller*>& active) {
  const auto found = std::find(active.begin(), active.end(), zombie);
  if (!zombie || found == active.end()) {
    // Counting it again could end the wave before its last zombie has fallen.
    engine::Log::Warning("A zombie that is not out of the pool was handed back; it is not counted.");
    return;
  }
  engine::GameObject& body = zombie->gameObject();
  body.SetActive(false);
  if (IsPooledTemplate(body)) {
    pool.push_back(zombie);
  } else {
    body.world().Destroy(body);
  }
  // The active list is corrected before counting, since the count may complete the wave and open
  // an end screen.
  active.erase(found);
  CountDeadZombie();
}

void ZombiePoolManager::ReturnZombieToPool(ZombieController* zombie) {
  ReturnToPool(zombie, animatorZombiePool, activeAnimatorZombies);
}

void ZombiePoolManager::ReturnZombieToPool(ZombieControllerLegacyAnim* zombie) {
  ReturnToPool(zombie, legacyZombiePool, activeLegacyZombies);
}

void ZombiePoolManager::CountDeadZombie() {
  zombiesKilledInWave += 1;
  if (waveUI) waveUI->OnZombieDied();
  CompleteWaveIfOver();
}

void ZombiePoolManager::CompleteWaveIfOver() {
  // After a breach the wave stays marked as in progress, so StartNextWave keeps refusing.
  if (!waveInProgress || zombiesKilledInWave < currentWaveZombies) return;
  // A fallen barrier has already ended the attack with the game-over screen.
  if (safeZoneManager && safeZoneManager->isZoneBreached) return;
  // Cleared before the screen opens, so a later call cannot show it twice and a new wave may
  // start.
  waveInProgress = false;
  engine::Log::Info("Wave {0} Complete!", WaveNumber());
  ShowEndScreen();
}

void ZombiePoolManager::ShowEndScreen() {
  if (!safeZoneManager) {
    engine::Log::Warning("The zombie pool has no safe zone to show the wave's end screen.");
    return;
  }
  // A scanning run gets the secured screen. In a shooting run, stage 0 shows the completed screen,
  // and stage 1 shows the unlock screen unless the unlock is already stored.
  if (GameModeManager::SelectedMode == GameplayMode::Scanning) {
    safeZoneManager->ShowZoneSecuredScreen();
  } else if (currentWave <= 0) {
    safeZoneManager->ShowZoneWaveCompletedScreen();
  } else if (currentWave == 1) {
    if (engine::Settings::HasKey(kScanningUnlockedKey)) {
      safeZoneManager->ShowZoneWaveCompletedScreen();
    } else {
      safeZoneManager->ShowUnlcokUI();
    }
  }
}

// Redirects the living zombies that are out. Those still to spawn draw their own target from
// zombieTargets.
void ZombiePoolManager::UpdateZombieTargets(engine::Transform* newTarget) {
  const auto retarget = [newTarget](auto& zombies) {
    for (auto* zombie : zombies) {
      if (zombie && !zombie->IsDead()) zombie->SetNewTarget(newTarget);
    }
  };
  if (useLegacyAnimation) {
    retarget(activeLegacyZombies);
  } else {
    retarget(activeAnimatorZombies);
  }
}

void ZombiePoolManager::ShowRank() {
  if (rankManager) rankManager->ShowRankMenu(totalXPGained);
  // Reset even when no rank menu is wired, so each call covers the experience gained since the
  // previous one.
  totalXPGained = 0;
}

}  // namespace game
