// The heaviest moment of the defence in the real gameplay scene: the fifth scanning wave's thirty
// zombies out at once with the boss among them, some striking the barrier and the rest on their way,
// and the rifle in the tower on automatic fire with bullets, spent cases, impacts and holes in flight.
// The barrier is made too strong to fall and the fire goes into the ground beside the road, so the
// moment holds for the whole measurement. Reports the allocations of a frame and the share of a
// 60 Hz frame a whole headless frame takes (logic, physics, navigation and animation; drawing off),
// as processor time of the main thread.

#include <benchmark/benchmark.h>

#include <ctime>

#include "bench/AllocationCounter.h"
#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/defence/SafeZoneManager.h"
#include "game/defence/ZombieAttackManager.h"
#include "game/defence/ZombieController.h"
#include "game/defence/ZombiePoolManager.h"
#include "game/weapons/FPSLookTouch.h"
#include "game/weapons/GunFireUI.h"
#include "game/weapons/UniversalGun.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kStrikingWanted = 6;  // the barrier's targets are taken; the rest of the wave crowds behind

struct Counts {
  int walking = 0;
  int striking = 0;
};

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

Counts CountZombies(const game::ZombiePoolManager& pool) {
  Counts counts;
  for (const game::ZombieController* zombie : pool.activeAnimatorZombies) {
    if (zombie->isDead) continue;
    ++(zombie->isAttacking ? counts.striking : counts.walking);
  }
  return counts;
}

void DefenceHeaviestMoment(benchmark::State& state) {
  engine::Log::Configure(spdlog::level::err, true);
  engine::EngineOptions options;
  options.seed = 23;
  engine::Engine engine(options);
  content::RegisterScenes(engine.scenes());
  engine.scenes().LoadSceneImmediately(content::kGameplayScene);
  engine.Frame(kFrame);
  auto* director = engine.world().FindObjectOfType<game::ZombieAttackManager>();
  if (director == nullptr || director->zombiePoolManager == nullptr || director->safeZoneManager == nullptr) {
    state.SkipWithError("the gameplay scene has no zombie defence");
    return;
  }
  game::ZombiePoolManager& pool = *director->zombiePoolManager;
  pool.gameManagerTotalScans = [] { return 5; };  // the whole pool of thirty, one of them the boss
  pool.spawnDelay = 0.0f;
  director->safeZoneManager->maxHealth = director->safeZoneManager->currentHealth = 1e9f;

  director->TriggerZombieAttack();
  for (int i = 0; i < 90; ++i) engine.Frame(kFrame);
  director->OnEngageButtonClicked();
  for (int i = 0; i < 6 * 60 + 40; ++i) engine.Frame(kFrame);  // up the tower, the wave out
  game::UniversalGun& gun = *director->gun;
  gun.bulletsPerClip = gun.bulletsLeft = 1'000'000;  // one long burst: firing, not reloading
  auto* look = director->towerCamera->GetComponent<game::FPSLookTouch>();
  look->yaw = look->minYaw;  // beside the road, into the ground
  look->pitch = look->minPitch;
  director->shootingUI->GetComponentInChildren<game::GunFireUI>()->isFiring = true;
  for (int i = 0; i < 60 * 60 && CountZombies(pool).striking < kStrikingWanted; ++i) engine.Frame(kFrame);
  // Every cache goes round and the physics world's pair tables reach their size before measuring.
  for (int i = 0; i < 60 * 60; ++i) engine.Frame(kFrame);
  const Counts before = CountZombies(pool);
  if (before.striking < kStrikingWanted || before.walking == 0 || !pool.waveInProgress) {
    state.SkipWithError("the wave never had zombies both striking and walking");
    return;
  }

  const int roundsBefore = gun.bulletsLeft;
  const uint64_t allocationsBefore = bench::AllocationCount();
  double frameSeconds = 0.0;  // of the main thread's processor time: others' work on a shared machine is left out
  for (auto _ : state) {
    const double start = ThreadSeconds();
    engine.Frame(kFrame);
    frameSeconds += ThreadSeconds() - start;
  }
  const double frames = static_cast<double>(state.iterations());
  const Counts after = CountZombies(pool);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocationsBefore) / frames);
  state.counters["frame_share_of_60hz"] = benchmark::Counter(frameSeconds / frames / (1.0 / 60.0));
  state.counters["striking"] = benchmark::Counter(after.striking);
  state.counters["walking"] = benchmark::Counter(after.walking);
  state.counters["shots"] = benchmark::Counter(static_cast<double>(roundsBefore - gun.bulletsLeft));
}

}  // namespace

BENCHMARK(DefenceHeaviestMoment)->Iterations(600)->Unit(benchmark::kMicrosecond);
