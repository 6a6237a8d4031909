// A frame of automatic fire from the tower: the rifle with its fire button held, a shot every
// 0.1 s with its bullet, spent case, flash, smoke and sound, bullets hitting a wall and leaving
// sparks and holes, the crosshair and the ammo count following. Once the caches are warm nothing
// should allocate. The second run leaves the spent cases out, to tell their cost apart: each case
// that comes out of the cache puts its rigid body back into the physics world.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "content/sound/SoundEffects.h"
#include "content/weapons/TowerGun.h"
#include "content/weapons/WeaponEffects.h"
#include "content/world/GameLayers.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/weapons/GunFireUI.h"
#include "game/weapons/UniversalGun.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void AutomaticFireFrame(benchmark::State& state) {
  engine::Log::Configure(spdlog::level::warn, true);
  engine::EngineOptions options;
  engine::Engine engine(options);
  engine::World& world = engine.world();
  content::WeaponCacheSizes sizes;
  sizes.holes = 256;  // a hole stays 20 s: at ten shots a second the wall keeps 200
  content::AddWeaponCaches(world, sizes);
  const content::sound::SoundEffects sounds = content::sound::SoundEffects::Make();

  world.BeginBuild();
  engine::GameObject& wall = world.CreateObject("Wall");
  wall.SetLayer(content::GameLayers::kEnvironment);
  wall.transform().SetPosition({0.0f, 1.6f, -15.0f});
  wall.AddComponent<engine::BoxCollider>().SetSize({10.0f, 6.0f, 0.4f});
  engine::GameObject& ground = world.CreateObject("Ground");
  ground.AddComponent<engine::BoxCollider>().SetSize({40.0f, 0.2f, 40.0f});
  ground.transform().SetPosition({0.0f, -0.1f, 0.0f});
  engine::GameObject& eye = world.CreateObject("TowerCamera");
  eye.SetTag("MainCamera");
  eye.transform().SetPosition({0.0f, 1.6f, 0.0f});
  eye.AddComponent<engine::Camera>();
  const content::TowerGun rifle = content::BuildTowerGun(world, eye.transform(), sounds, nullptr);
  rifle.gun->bulletsPerClip = 1'000'000;  // one long burst: the benchmark measures firing, not reloads
  if (state.range(0) == 0) rifle.gun->emptyHull = nullptr;
  engine::GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::ui::Canvas>();
  const content::GunControls controls = content::BuildGunControls(canvas.transform(), *rifle.gun);
  world.EndBuild();
  rifle.weaponRoot->SetActive(true);
  controls.root->SetActive(true);
  controls.fireButton->isFiring = true;
  for (int i = 0; i < 4800; ++i) engine.Frame(kFrame);  // every cache has gone round

  const int roundsBefore = rifle.gun->bulletsLeft;
  const uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) engine.Frame(kFrame);
  const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
  state.counters["shots_per_frame"] = benchmark::Counter((roundsBefore - rifle.gun->bulletsLeft) / frames);
}
BENCHMARK(AutomaticFireFrame)->ArgName("cases")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
