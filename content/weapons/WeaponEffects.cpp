/*
 * Defines how each weapon effect is put together and sets up the cache that serves them. Each
 * template pairs a name with a build function and lives in a function static, so the gun, the
 * bullets and the cache all refer to one object by address. The bullet's build function names the
 * impact and hole templates it leaves behind. Apart from the bullet, each effect carries a
 * CachedEffect on its root object, with child objects for any second particle system or decal.
 */
#include "content/weapons/WeaponEffects.h"

#include <memory>

#include "content/world/GameLayers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/CachedEffect.h"
#include "game/weapons/RandomMaterial.h"
#include "game/weapons/Spawner.h"
#include "game/weapons/UniversalBullet.h"

namespace content {
namespace {

// Makes a new material on each call; the build functions hold theirs in statics, so repeated
// builds share them.
engine::MaterialPtr Paint(const char* name, const engine::Color& color) {
  auto material = std::make_shared<engine::Material>(name);
  material->SetColor(color);
  return material;
}

// What bullets stop at: the world, zombies and survivors; never the hands, helpers or scan targets.
engine::LayerMaskBits BulletTargets() {
  using namespace GameLayers;
  // One bit per layer, joined with OR. The rifle's weapon layer and the spent cases'
  // ignore-raycast layer are left out, so a shot is not stopped by either.
  return engine::Layers::MaskOf(kDefault) | engine::Layers::MaskOf(kEnvironment) | engine::Layers::MaskOf(kZombie) |
         engine::Layers::MaskOf(kNPC);
}

// Filled by position in the build functions below, so a field added or moved here shifts the
// meaning of each of those lists.
struct Burst {
  float lifetime;  // seconds each particle lives
  float speed;     // metres per second
  float size;      // metres
  engine::Color color;
  float gravity;  // times g
  float cone;     // degrees
  int particles;  // how many over the burst's 0.05 s
  bool additive;
};

engine::ParticleSystem& AddBurst(engine::GameObject& object, const Burst& burst) {
  auto& system = object.AddComponent<engine::ParticleSystem>();
  constexpr float kBurstSeconds = 0.05f;
  system.duration = kBurstSeconds;
  // Turns a count into a rate: 14 particles over 0.05 s gives 280 a second.
  system.emissionRate = static_cast<float>(burst.particles) / kBurstSeconds;
  system.startLifetime = burst.lifetime;
  system.startSpeed = burst.speed;
  system.startSize = burst.size;
  system.startColor = burst.color;
  system.gravityModifier = burst.gravity;
  system.coneAngle = burst.cone;
  system.additive = burst.additive;
  // Four spare places, so a slight overshoot of the count is not cut off; 14 particles get a cap
  // of 18.
  system.maxParticles = burst.particles + 4;
  return system;
}

// The impact and hole fields hold addresses of the shared templates, so nothing of them is built
// here.
void BuildBullet(engine::GameObject& bullet) {
  auto& flight = bullet.AddComponent<game::UniversalBullet>();
  flight.bulletLayerMask = BulletTargets();
  flight.bulletMetalImpact = {&MetalImpactPrefab()};
  flight.bulletMetalHole = {&BulletHolePrefab()};
  flight.bulletFleshImpact = {&FleshImpactPrefab()};
  flight.emitTime = 0.4f;  // a short streak behind the bullet, then it flies on unseen

  engine::GameObject& trail = bullet.world().CreateObject("Trail", &bullet.transform());
  auto& streak = trail.AddComponent<engine::ParticleSystem>();
  streak.looping = true;
  streak.emissionRate = 240.0f;
  streak.startLifetime = 0.05f;
  // With the variation also zero, the particles have no speed of their own.
  streak.startSpeed = 0.0f;
  streak.speedVariation = 0.0f;
  streak.startSize = 0.02f;
  streak.startColor = {1.0f, 0.85f, 0.5f, 0.9f};
  // 240 a second living 0.05 s means about 12 alive at once, half the cap.
  streak.maxParticles = 24;
}

void BuildCase(engine::GameObject& spent) {
  // Mesh and material are made once and shared by all cases.
  static const engine::MeshPtr mesh = engine::MeshBuilders::Cylinder(0.005f, 0.03f, 8);
  static const engine::MaterialPtr brass = Paint("Brass", {0.78f, 0.6f, 0.25f, 1.0f});
  spent.SetLayer(GameLayers::kIgnoreRaycast);  // bullets and scanner rays pass spent cases by
  spent.AddComponent<engine::MeshFilter>(mesh);
  spent.AddComponent<engine::MeshRenderer>(brass);
  auto& collider = spent.AddComponent<engine::BoxCollider>();
  // The box encloses the cylinder: twice its 0.005 radius across and its 0.03 height along Y.
  // Change both together.
  collider.SetSize({0.01f, 0.03f, 0.01f});
  collider.SetRestitution(0.45f);  // brass on concrete: a few small bounces, then it rolls to rest
  collider.SetFriction(0.5f);
  auto& body = spent.AddComponent<engine::Rigidbody>();
  body.SetMass(0.01f);
  // A case is so thin that a discrete step could carry it through a floor: at 2 m/s, a 0.02 s step
  // covers 4 cm, four times its width.
  body.SetContinuousCollision(true);
  spent.AddComponent<game::CachedEffect>().lifetime = 3.0f;
}

// Sparks and dust differ in colour, gravity and blending, which one particle system cannot mix, so
// the dust has its own child object. The last dust fades about 0.65 s after the start (0.05 s of
// emission plus 0.6 s of life), and the effect's lifetime must outlast that.
void BuildMetalImpact(engine::GameObject& impact) {
  AddBurst(impact, {0.25f, 4.0f, 0.03f, {1.0f, 0.8f, 0.4f, 1.0f}, 1.0f, 50.0f, 14, true});  // sparks
  engine::GameObject& dust = impact.world().CreateObject("Dust", &impact.transform());
  AddBurst(dust, {0.6f, 0.8f, 0.12f, {0.55f, 0.52f, 0.48f, 0.6f}, 0.1f, 30.0f, 6, false});
  impact.AddComponent<game::CachedEffect>();
}

void BuildFleshImpact(engine::GameObject& impact) {
  // Not additive: added light would turn this dark red into a faint glow instead of opaque drops.
  AddBurst(impact, {0.45f, 2.5f, 0.06f, {0.55f, 0.02f, 0.02f, 1.0f}, 1.2f, 35.0f, 16, false});
  impact.AddComponent<game::CachedEffect>();
}

void BuildHole(engine::GameObject& hole) {
  static const engine::MeshPtr mesh = engine::MeshBuilders::Plane(0.05f, 0.05f);
  static const std::vector<engine::MaterialPtr> soot = {Paint("BulletHoleA", {0.05f, 0.05f, 0.05f, 1.0f}),
                                                        Paint("BulletHoleB", {0.1f, 0.09f, 0.08f, 1.0f}),
                                                        Paint("BulletHoleC", {0.14f, 0.12f, 0.1f, 1.0f})};
  // The plane faces +Y, which the bullet turns onto the hit normal; lifted off the surface a little.
  engine::GameObject& decal = hole.world().CreateObject("Decal", &hole.transform());
  // The offset is along the root's +Y, so it follows the hit normal once the root is turned;
  // without it the decal would flicker against the surface.
  decal.transform().SetLocalPosition({0.0f, 0.002f, 0.0f});
  decal.AddComponent<engine::MeshFilter>(mesh);
  // Gives the renderer a material from the start; all three go to RandomMaterial.
  decal.AddComponent<engine::MeshRenderer>(soot[0]);
  decal.AddComponent<game::RandomMaterial>().materials = soot;
  // Set well above the 3 given to spent cases, so holes stay on the surface longer.
  hole.AddComponent<game::CachedEffect>().lifetime = 20.0f;
}

void BuildExplosion(engine::GameObject& explosion) {
  AddBurst(explosion, {0.6f, 7.0f, 0.35f, {1.0f, 0.55f, 0.15f, 1.0f}, 0.2f, 180.0f, 60, true});  // fireball
  engine::GameObject& smoke = explosion.world().CreateObject("Smoke", &explosion.transform());
  // Negative gravity makes the smoke drift upwards. Its last particles end about 1.55 s after the
  // start, long after the fireball's at 0.65 s.
  AddBurst(smoke, {1.5f, 2.0f, 0.6f, {0.2f, 0.2f, 0.2f, 0.7f}, -0.05f, 60.0f, 24, false});
  explosion.AddComponent<game::CachedEffect>();
}

}  // namespace

// Made on the first call and kept for the whole run, so pointers to it stay valid and equal.
// Storing the build function does not run it.
const engine::Prefab& BulletPrefab() {
  static const engine::Prefab prefab{"Bullet", BuildBullet};
  return prefab;
}
const engine::Prefab& BulletCasePrefab() {
  static const engine::Prefab prefab{"BulletCase", BuildCase};
  return prefab;
}
const engine::Prefab& MetalImpactPrefab() {
  static const engine::Prefab prefab{"MetalImpact", BuildMetalImpact};
  return prefab;
}
const engine::Prefab& FleshImpactPrefab() {
  static const engine::Prefab prefab{"FleshImpact", BuildFleshImpact};
  return prefab;
}
const engine::Prefab& BulletHolePrefab() {
  static const engine::Prefab prefab{"BulletHole", BuildHole};
  return prefab;
}
const engine::Prefab& ExplosionPrefab() {
  static const engine::Prefab prefab{"Explosion", BuildExplosion};
  return prefab;
}

game::Spawner& AddWeaponCaches(engine::World& world, const WeaponCacheSizes& sizes) {
  // Holds references, so taking the address of an entry's template below gives the shared object
  // and not a temporary copy.
  const struct {
    const engine::Prefab& objectTemplate;
    int size;
  } entries[] = {{BulletPrefab(), sizes.bullets},           {BulletCasePrefab(), sizes.cases},
                 {MetalImpactPrefab(), sizes.metalImpacts}, {FleshImpactPrefab(), sizes.fleshImpacts},
                 {BulletHolePrefab(), sizes.holes},         {ExplosionPrefab(), sizes.explosions}};
  // The spawner gets its full cache list before the build ends.
  world.BeginBuild();
  auto& spawner = world.CreateObject("ObjectCache").AddComponent<game::Spawner>();
  for (const auto& entry : entries) {
    game::ObjectCache cache;
    cache.objectTemplate = &entry.objectTemplate;
    cache.cacheSize = entry.size;
    spawner.caches.push_back(std::move(cache));
  }
  world.EndBuild();
  return spawner;
}

}  // namespace content
