#pragma once
// Owns the zombies of the gameplay scene: builds a pool of idle zombies at start, sizes each wave from
// the scanning wave number, spawns the wave one zombie at a time at random spawn points with random
// barrier targets (and a boss when asked), counts the dead, and when the last body has been handed back
// opens the safe zone's end screen. It also gathers the kills' XP for the rank screen, flashes the kill
// banner, and re-targets the living zombies when the barrier falls.
//
// A wave always ends: a zombie that cannot be spawned is taken off the wave's count and its display, a
// zombie is counted and returned once, and a wave with nowhere to spawn or nothing to walk to is refused
// when it starts. After a breach no wave completes.

#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handles.h"
#include "game/run/PoolAccount.h"

namespace engine {
class GameObject;
class Transform;
struct Prefab;
}  // namespace engine

namespace game {

class RankManager;
class SafeZoneManager;
class ZombieController;
class ZombieControllerLegacyAnim;
class ZombieWaveUI;

class ZombiePoolManager : public engine::Component {
 public:
  static constexpr float kKillBannerSeconds = 1.5f;
  static constexpr const char* kScanningUnlockedKey = "Scanning";

  std::vector<const engine::Prefab*> zombiePrefabs;
  const engine::Prefab* bossZombiePrefab = nullptr;
  int poolSize = 30;        // zombies built into the pool; also the cap on a wave's normal zombies
  float spawnDelay = 0.5f;  // seconds after each normal spawn
  bool useBossZombies = false;
  bool useLegacyAnimation = false;
  std::vector<engine::Transform*> spawnPoints;
  std::vector<engine::Transform*> zombieTargets;
  // The scanning wave number (the run controller's totalScans), wired by the scene. Unset reads as 1.
  std::function<int()> gameManagerTotalScans;
  SafeZoneManager* safeZoneManager = nullptr;
  ZombieWaveUI* waveUI = nullptr;
  RankManager* rankManager = nullptr;
  int xpPerZombie = 10;
  int totalXPGained = 0;
  engine::GameObject* zombieKillNotificationUI = nullptr;
  std::deque<ZombieController*> animatorZombiePool;
  std::deque<ZombieControllerLegacyAnim*> legacyZombiePool;
  std::vector<ZombieController*> activeAnimatorZombies;
  std::vector<ZombieControllerLegacyAnim*> activeLegacyZombies;
  int currentWaveZombies = 0;
  int zombiesKilledInWave = 0;
  bool waveInProgress = false;
  int baseZombiesPerWave = 11;
  int zombiesIncrementPerWave = 5;
  int currentWave = 0;  // shooting stage: 0 first wave, 1 second

  void DescribeTuning(engine::TuningFields& fields) override;
  void Start() override;

  void StartNextWave();
  void ZombieKilledNotification();
  void ReturnZombieToPool(ZombieController* zombie);
  void ReturnZombieToPool(ZombieControllerLegacyAnim* zombie);
  void UpdateZombieTargets(engine::Transform* newTarget);
  void ShowRank();

  // Normal zombies of wave `waveNumber` (1 and up), before a boss takes one's place.
  int NormalZombiesInWave(int waveNumber) const;

  // Every zombie the pool built: idle in the pool, out in a wave, or lost. Bosses are made for their
  // wave alone and are not counted.
  PoolAccount Account() const;

 private:
  int WaveNumber();
  bool CanStartWave() const;
  void BuildPool();
  bool BossComes() const { return useBossZombies && bossZombiePrefab != nullptr; }
  engine::Transform* RandomSpawnPoint() const;
  engine::Transform* RandomTarget() const;
  void SpawnZombie();
  void SpawnBoss();
  template <class Controller>
  bool SpawnFromPool(std::deque<Controller*>& pool, std::vector<Controller*>& active, const char* emptyWarning);
  template <class Controller>
  void ReturnToPool(Controller* zombie, std::deque<Controller*>& pool, std::vector<Controller*>& active);
  bool IsPooledTemplate(const engine::GameObject& zombie) const;
  // A zombie the wave counted on will not come.
  void DropFromWave();
  void CountDeadZombie();
  void CompleteWaveIfOver();
  void ShowEndScreen();
  engine::Sequence SpawnSequence(int normalZombies);
  engine::Sequence KillBannerSequence();

  bool warnedNoWaveNumber_ = false;
  // The pooled zombies as built: each controller and its body, in step.
  std::vector<const void*> pooledControllers_;
  std::vector<engine::Ref<engine::GameObject>> pooledBodies_;
};

}  // namespace game
