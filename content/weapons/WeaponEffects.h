#pragma once
// The templates the gun and its bullets use, and the scene's object cache that serves them: a bullet
// with a short trail, a spent case, metal and flesh impacts, a bullet hole and an explosion.
//
// Impact sounds are left empty until the game's sound set has them; a bullet then plays nothing on a hit.

namespace engine {
class World;
struct Prefab;
}  // namespace engine

namespace game {
class Spawner;
}

namespace content {

const engine::Prefab& BulletPrefab();
const engine::Prefab& BulletCasePrefab();
const engine::Prefab& MetalImpactPrefab();
const engine::Prefab& FleshImpactPrefab();
const engine::Prefab& BulletHolePrefab();
const engine::Prefab& ExplosionPrefab();

// Cache sizes: enough for a clip of automatic fire in flight, with its cases, impacts and holes.
struct WeaponCacheSizes {
  int bullets = 40;
  int cases = 30;
  int metalImpacts = 20;
  int fleshImpacts = 20;
  int holes = 40;
  int explosions = 4;
};

// Adds the scene's Spawner ("ObjectCache") with a cache for every template above.
game::Spawner& AddWeaponCaches(engine::World& world, const WeaponCacheSizes& sizes = {});

}  // namespace content
