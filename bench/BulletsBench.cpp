// A firefight frame: about 50 bullets in flight from the game's own templates and caches, two hits a
// frame (one on a zombie with a damage receiver, one on a wall), each leaving its impact, hole or
// blood, the hit marker flashing. Once the caches are warm nothing should allocate.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "content/weapons/WeaponEffects.h"
#include "content/world/GameLayers.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Colliders.h"
#include "engine/ui/Image.h"
#include "game/weapons/HitmarkerManager.h"
#include "game/weapons/Spawner.h"
#include "game/weapons/UniversalBullet.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kBulletSpeed = 60.0f;  // slow enough that ~50 are in flight over 25 m
constexpr float kRange = 25.0f;

struct DamageSink : engine::Component {
  float total = 0.0f;
  DamageSink() { ListenForMessage("TakeDamage", &DamageSink::TakeDamage); }
  void TakeDamage(float damage) { total += damage; }
};

// Fires one bullet at the zombie and one at the wall every frame.
struct Gunner : engine::Component {
  void Update() override {
    const engine::Quaternion ahead = engine::LookRotation(engine::kForward);
    Fire({-1.0f, 1.0f, 0.0f}, ahead);
    Fire({1.0f, 1.0f, 0.0f}, ahead);
  }
  static void Fire(const engine::Vector3& from, const engine::Quaternion& rotation) {
    auto& bullet = game::Spawner::Spawn(content::BulletPrefab(), from, rotation);
    bullet.GetComponent<game::UniversalBullet>()->velocity = kBulletSpeed * engine::kForward;
  }
};

engine::GameObject& AddTarget(engine::World& world, const char* name, float x, int layer) {
  engine::GameObject& target = world.CreateObject(name);
  target.SetLayer(layer);
  target.transform().SetPosition({x, 1.0f, -kRange});
  target.AddComponent<engine::BoxCollider>().SetSize({1.0f, 2.0f, 0.4f});
  return target;
}

void BulletsInFlightFrame(benchmark::State& state) {
  engine::Log::Configure(spdlog::level::warn, true);
  engine::EngineOptions options;
  engine::Engine engine(options);
  engine::World& world = engine.world();
  content::WeaponCacheSizes sizes;
  sizes.bullets = 64;
  sizes.metalImpacts = 64;
  sizes.fleshImpacts = 64;
  game::Spawner& spawner = content::AddWeaponCaches(world, sizes);

  engine::GameObject& zombie = AddTarget(world, "Zombie", -1.0f, content::GameLayers::kZombie);
  zombie.SetTag("Zombie");
  auto& sink = zombie.AddComponent<DamageSink>();
  AddTarget(world, "Wall", 1.0f, content::GameLayers::kEnvironment);
  engine::GameObject& marker = world.CreateObject("Hitmarker");
  marker.AddComponent<game::HitmarkerManager>().hitmarkerImage = &marker.AddComponent<engine::ui::Image>();
  world.CreateObject("Gun").AddComponent<Gunner>();
  for (int i = 0; i < 600; ++i) engine.Frame(kFrame);  // every cache has gone round

  const float damageBefore = sink.total;
  const uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) engine.Frame(kFrame);
  const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
  int inFlight = 0;
  for (const auto& bullet : spawner.caches[0].objects) inFlight += bullet && bullet->activeSelf() ? 1 : 0;
  state.counters["bullets_in_flight"] = benchmark::Counter(inFlight);
  state.counters["zombie_hits_per_frame"] = benchmark::Counter((sink.total - damageBefore) / 20.0 / frames);
}
BENCHMARK(BulletsInFlightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
