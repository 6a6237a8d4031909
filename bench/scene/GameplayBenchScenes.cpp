/*
 * Loads the gameplay scene and, for the defence view, adds a zombie pool, a safe zone and a camera
 * on the tower to it. Both loaders go through the same helper, which registers the scenes on first
 * use. The defence loader depends on its order: one frame lets the loaded scene start, the
 * additions are then built and wired together, a second frame lets the pool make its zombies, and
 * only then is the wave started. Spawn points, targets, camera and tower are looked up by name in
 * the loaded scene, and those not found are passed over.
 */
#include "bench/scene/GameplayBenchScenes.h"

#include <string>
#include <vector>

#include "content/Scenes.h"
#include "content/defence/ZombieTemplates.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "game/defence/SafeZoneManager.h"
#include "game/defence/ZombieAgent.h"
#include "game/defence/ZombiePoolManager.h"

namespace bench {
namespace {

// The rifle's flash, as the tower gun fires it: a warm point light beside the view, on for a frame
// in every few.
class MuzzleFlashStandIn : public engine::Component {
 public:
  engine::Light* light = nullptr;
  // On for one frame in six, which is ten flashes a second at sixty frames a second. It follows
  // the frame count and not the clock, so the share of lit frames is the same at any frame rate.
  void Update() override {
    if (light == nullptr) return;
    light->SetEnabled(engine::Time::frameCount() % 6 == 0);
  }
};

// The scenes are registered only if the gameplay scene is not yet known, so an engine that already
// has them, or a second load, does not register them twice.
void LoadGameplay(engine::Engine& engine) {
  if (!engine.scenes().HasScene(content::kGameplayScene)) content::RegisterScenes(engine.scenes());
  engine.scenes().LoadSceneImmediately(content::kGameplayScene);
}

// Gives null when no object has the name, and the callers test for that.
engine::Transform* Named(engine::World& world, const std::string& name) {
  engine::GameObject* object = world.Find(name);
  return object != nullptr ? &object->transform() : nullptr;
}

}  // namespace

void LoadSurvivorBenchScene(engine::Engine& engine) { LoadGameplay(engine); }

void LoadDefenceBenchScene(engine::Engine& engine) {
  LoadGameplay(engine);
  engine::World& world = engine.world();
  engine.Frame(1.0f / 60.0f);  // the scene's own start-up first

  world.BeginBuild();
  engine::GameObject& zone = world.CreateObject(game::ZombieAgent::kSafeZoneObjectName);
  auto& safeZone = zone.AddComponent<game::SafeZoneManager>();
  engine::GameObject& poolObject = world.CreateObject("BenchZombiePool");
  auto& pool = poolObject.AddComponent<game::ZombiePoolManager>();
  pool.zombiePrefabs = {&content::MaleZombiePrefab(), &content::FemaleZombiePrefab()};
  pool.spawnDelay = 0.1f;
  pool.gameManagerTotalScans = [] { return 5; };  // the fifth wave brings the whole pool
  // The pool and the safe zone point at each other, so both links have to be set.
  pool.safeZoneManager = &safeZone;
  safeZone.zombiePool = &pool;
  // Up to four spawn points and four targets, each looked up separately: a missing spawn point
  // does not cost the target of the same number.
  for (int i = 0; i < 4; ++i) {
    if (engine::Transform* spawn = Named(world, "ZombieSpawnPoint_" + std::to_string(i))) {
      pool.spawnPoints.push_back(spawn);
    }
    if (engine::Transform* target = Named(world, "ZombieTarget_" + std::to_string(i))) {
      pool.zombieTargets.push_back(target);
    }
  }

  // The view from the tower's shooting position, down the road.
  engine::GameObject* camera = world.Find("MainCamera");
  engine::Transform* tower = Named(world, "TowerShootingPosition");
  // If either is missing, the view stays where the scene put it and no flash is made, but the wave
  // still runs.
  if (camera != nullptr && tower != nullptr) {
    camera->transform().SetParent(tower, false);
    camera->transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
    camera->transform().SetLocalEulerAngles({-8.0f, 0.0f, 0.0f});
    // A child of the camera, so it keeps its place beside the view wherever that is moved.
    engine::GameObject& flash = world.CreateObject("MuzzleFlash", &camera->transform());
    flash.transform().SetLocalPosition({0.25f, -0.2f, -1.0f});
    auto& light = flash.AddComponent<engine::Light>();
    light.type = engine::Light::Type::Point;
    light.color = {1.0f, 0.75f, 0.4f};
    light.intensity = 3.0f;
    light.range = 8.0f;
    flash.AddComponent<MuzzleFlashStandIn>().light = &light;
  }
  world.EndBuild();
  engine.Frame(1.0f / 60.0f);  // the pool builds its zombies
  pool.StartNextWave();
}

}  // namespace bench
