// The defence's steady frame: thirty of content's zombies walking down the road to the barrier on the
// navigation crowd, facing their targets, animated by the state machine or the clip player.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCounter.h"
#include "content/defence/ZombieTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "game/defence/SafeZoneManager.h"
#include "game/defence/ZombieAgent.h"
#include "game/defence/ZombieController.h"
#include "game/defence/ZombieControllerLegacyAnim.h"
#include "game/defence/ZombiePoolManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kZombies = 30;

// Builds the road, the pool and its zombies in the constructor, leaving the caller to start the
// wave. The pool belongs to the engine's world, so the pointer is good for as long as this scene
// is.
struct RoadScene {
  explicit RoadScene(bool clipPlayers) : engine(Options()) {
    engine::World& world = engine.world();
    world.BeginBuild();
    engine::GameObject& ground = world.CreateObject("Ground");
    // With the surface centred on its object, the top lies at y = 0 and the road runs from z = -90
    // to z = 10 and from x = -20 to x = 20. The spawn points and targets below all fall inside
    // that.
    ground.transform().SetPosition({0.0f, -0.1f, -40.0f});
    ground.AddComponent<engine::NavMeshSurface>().size = {40.0f, 0.2f, 100.0f};
    engine::GameObject& zone = world.CreateObject(game::ZombieAgent::kSafeZoneObjectName);
    auto& safeZone = zone.AddComponent<game::SafeZoneManager>();
    engine::GameObject& poolObject = world.CreateObject("ZombiePool");
    pool = &poolObject.AddComponent<game::ZombiePoolManager>();
    // The flag and the prefab list are switched by the same argument and must stay in step, since
    // each animation kind has its own prefabs.
    pool->useLegacyAnimation = clipPlayers;
    pool->zombiePrefabs =
        clipPlayers
            ? std::vector<const engine::Prefab*>{&content::MaleClipZombiePrefab(), &content::FemaleClipZombiePrefab()}
            : std::vector<const engine::Prefab*>{&content::MaleZombiePrefab(), &content::FemaleZombiePrefab()};
    pool->poolSize = kZombies;
    pool->spawnDelay = 0.0f;
    pool->gameManagerTotalScans = [] { return 5; };  // the fifth wave brings the whole pool
    pool->safeZoneManager = &safeZone;
    safeZone.zombiePool = pool;
    // Thirty spawn points in three rows of ten, 3 m apart: i = 0 stands at (-14, -80), i = 9 at
    // (13, -80) and i = 29 at (13, -74). There is one for each zombie in the pool.
    for (int i = 0; i < kZombies; ++i) {
      const float x = -14.0f + static_cast<float>(i % 10) * 3.0f;
      const float z = -80.0f + static_cast<float>(i / 10) * 3.0f;
      pool->spawnPoints.push_back(&Place(world, {x, 0.0f, z}));
    }
    // Ten targets across the barrier at z = 0, with the same x values as the spawn columns, from
    // -14 to 13.
    for (int i = 0; i < 10; ++i) pool->zombieTargets.push_back(&Place(world, {-14.0f + 3.0f * i, 0.0f, 0.0f}));
    world.EndBuild();
    // The navigation mesh is built once the ground is in the world and before the frame in which
    // the pool makes its zombies, so they find a mesh to stand on.
    engine.GetOrAddSystem<engine::NavigationSystem>().Build();
    engine.Frame(kFrame);  // the pool builds its zombies
  }
  static engine::EngineOptions Options() {
    engine::Log::Configure(spdlog::level::warn, true);
    engine::EngineOptions options;
    options.seed = 17;
    return options;
  }
  static engine::Transform& Place(engine::World& world, const engine::Vector3& at) {
    engine::GameObject& place = world.CreateObject("Place");
    place.transform().SetPosition(at);
    return place.transform();
  }
  // Counts active zombies that are not attacking, so one standing still would count too. Both
  // lists are walked, which lets the same count serve either animation kind.
  size_t Walking() const {
    size_t walking = 0;
    for (auto* zombie : pool->activeAnimatorZombies) walking += zombie->isAttacking ? 0 : 1;
    for (auto* zombie : pool->activeLegacyZombies) walking += zombie->isAttacking ? 0 : 1;
    return walking;
  }

  engine::Engine engine;
  game::ZombiePoolManager* pool = nullptr;
};

// An argument of 0 runs the state machine zombies and 1 the clip player ones.
void ZombiesWalkingToTheBarrier(benchmark::State& state) {
  RoadScene scene(state.range(0) != 0);
  scene.pool->StartNextWave();
  for (int i = 0; i < 120; ++i) scene.engine.Frame(kFrame);  // all thirty out and under way
  // A wave that came out short, or had already reached the barrier, would make the frames cheaper,
  // so the run is refused instead of reported.
  if (scene.Walking() != kZombies) {
    state.SkipWithError("not every zombie of the wave is walking");
    return;
  }
  const uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) scene.engine.Frame(kFrame);
  const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
  // Counted again after the measured frames: a value below 30 means that part of the wave stopped
  // walking during them. With the warm-up, 720 frames pass, or 12 s, so the nearest zombies would
  // need to average about 6 m/s to cover their 74 m.
  state.counters["walking"] = benchmark::Counter(static_cast<double>(scene.Walking()));
}

}  // namespace

// 600 frames (10 s) keeps the whole wave on the road: the nearest spawn is 74 m from the barrier.
BENCHMARK(ZombiesWalkingToTheBarrier)
    ->ArgName("clip_player")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);
