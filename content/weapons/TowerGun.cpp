/*
 * Assembles the tower rifle as a tree of objects under the camera and returns raw pointers to the
 * parts other code drives. The clips are made on first use and then shared, and their keys name
 * parts by path below the rifle, so the object names tie the clips to the tree. The gun component
 * sits on the muzzle and is wired there to its templates, sounds, effects and case port. The layer
 * walk and the switch-off come last, because the walk reaches just the objects that already exist.
 */
#include "content/weapons/TowerGun.h"

#include <memory>

#include "content/sound/SoundEffects.h"
#include "content/weapons/WeaponEffects.h"
#include "content/world/GameLayers.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "game/weapons/UniversalGun.h"
#include "game/weapons/WeaponSway.h"

namespace content {
namespace {

// Each call makes a new material, so callers keep the result in a static to share it between
// rifles.
engine::MaterialPtr Paint(const char* name, const engine::Color& color) {
  auto material = std::make_shared<engine::Material>(name);
  material->SetColor(color);
  return material;
}

// Position is local to the parent. The block gets a mesh and a renderer but no collider, so the
// rifle and arms take no part in collisions.
engine::GameObject& Block(engine::World& world, engine::Transform& parent, const char* name,
                          const engine::Vector3& position, const engine::Vector3& size,
                          const engine::MaterialPtr& paint) {
  engine::GameObject& block = world.CreateObject(name, &parent);
  block.transform().SetLocalPosition(position);
  block.AddComponent<engine::MeshFilter>(engine::MeshBuilders::Box(size));
  block.AddComponent<engine::MeshRenderer>(paint);
  return block;
}

// Depth first over the children present at the time of the call; a child added afterwards keeps
// its own layer.
void SetLayerBelow(engine::GameObject& object, int layer) {
  object.SetLayer(layer);
  for (engine::Transform* child : object.transform().children()) SetLayerBelow(child->gameObject(), layer);
}

// Recoil kicks the rifle back and up; the reload dips it and rolls it towards the player.
engine::ClipPtr FireClip() {
  // A function static, so each call returns the same clip and rifles share it.
  static const engine::ClipPtr clip = [] {
    auto fire = std::make_shared<engine::AnimationClip>("Fire", 0.1f);
    fire->AddPositionKey("Model", 0.0f, {0.0f, 0.0f, 0.0f});
    // The barrel points along -Z, so +Z is backwards: the kick peaks 2.5 cm back after 0.03 s and
    // takes the remaining 0.07 s to settle. The keys move the Model child, not the rifle object
    // that carries the sway, so neither overwrites the other.
    fire->AddPositionKey("Model", 0.03f, {0.0f, 0.004f, 0.025f});
    fire->AddPositionKey("Model", 0.1f, {0.0f, 0.0f, 0.0f});
    fire->AddRotationKey("Model", 0.0f, engine::Vector3{0.0f});
    fire->AddRotationKey("Model", 0.03f, engine::Vector3{3.0f, 0.0f, 0.0f});
    fire->AddRotationKey("Model", 0.1f, engine::Vector3{0.0f});
    return fire;
  }();
  return clip;
}

engine::ClipPtr ReloadClip() {
  static const engine::ClipPtr clip = [] {
    auto reload = std::make_shared<engine::AnimationClip>("Reload", 2.0f);
    reload->AddRotationKey("Model", 0.0f, engine::Vector3{0.0f});
    reload->AddRotationKey("Model", 0.4f, engine::Vector3{-20.0f, 0.0f, 25.0f});
    // Repeats the key at 0.4 s to hold the tilt until 1.6 s; without it the rifle would start
    // levelling at once.
    reload->AddRotationKey("Model", 1.6f, engine::Vector3{-20.0f, 0.0f, 25.0f});
    reload->AddRotationKey("Model", 2.0f, engine::Vector3{0.0f});
    // These are whole local positions, not offsets: the first and last must equal the Magazine
    // block's position in BuildTowerGun, or the magazine jumps when the clip starts. It drops 0.19
    // by 0.6 s, stays out until 1.2 s and is back at 1.5 s, just before the rifle levels.
    reload->AddPositionKey("Model/Magazine", 0.0f, {0.0f, -0.06f, -0.05f});
    reload->AddPositionKey("Model/Magazine", 0.6f, {0.0f, -0.25f, -0.05f});
    reload->AddPositionKey("Model/Magazine", 1.2f, {0.0f, -0.25f, -0.05f});
    reload->AddPositionKey("Model/Magazine", 1.5f, {0.0f, -0.06f, -0.05f});
    return reload;
  }();
  return clip;
}

engine::ClipPtr IdleClip() {
  static const engine::ClipPtr clip = [] {
    auto idle = std::make_shared<engine::AnimationClip>("Idle", 3.0f, true);
    idle->AddPositionKey("Model", 0.0f, {0.0f, 0.0f, 0.0f});
    idle->AddPositionKey("Model", 1.5f, {0.0f, -0.004f, 0.0f});
    // Matches the key at 0 s, so a repeat of the cycle shows no jump.
    idle->AddPositionKey("Model", 3.0f, {0.0f, 0.0f, 0.0f});
    return idle;
  }();
  return clip;
}

// Hangs the flash light, flash sprite and smoke on the muzzle and gives the gun raw pointers to
// them, so they must live as long as the gun uses them. Light and sprite start disabled.
void AddMuzzleEffects(engine::World& world, engine::GameObject& muzzle, game::UniversalGun& gun) {
  auto& light = world.CreateObject("FlashLight", &muzzle.transform()).AddComponent<engine::Light>();
  light.type = engine::Light::Type::Point;
  light.color = {1.0f, 0.75f, 0.4f, 1.0f};
  light.intensity = 3.0f;
  light.range = 6.0f;
  light.SetEnabled(false);
  gun.lightFlash = &light;

  static const engine::MaterialPtr glow = [] {
    auto material = Paint("MuzzleFlash", {1.0f, 0.8f, 0.35f, 1.0f});
    material->EnableKeyword("_EMISSION");
    return material;
  }();
  engine::GameObject& sprite = world.CreateObject("MuzzleFlash", &muzzle.transform());
  sprite.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});  // the plane faces the shooter
  sprite.AddComponent<engine::MeshFilter>(engine::MeshBuilders::Plane(0.12f, 0.12f));
  gun.muzzleFlash = &sprite.AddComponent<engine::MeshRenderer>(glow);
  gun.muzzleFlash->SetEnabled(false);

  engine::GameObject& smoke = world.CreateObject("MuzzleSmoke", &muzzle.transform());
  auto& puff = smoke.AddComponent<engine::ParticleSystem>();
  puff.looping = true;
  puff.emissionRate = 120.0f;
  puff.startLifetime = 0.3f;
  puff.startSpeed = 1.0f;
  puff.startSize = 0.05f;
  puff.startColor = {0.7f, 0.7f, 0.7f, 0.5f};
  puff.coneAngle = 15.0f;
  puff.additive = false;
  // At 120 particles a second living 0.3 s, about 36 are alive at once, so the cap of 40 leaves
  // the stream unbroken.
  puff.maxParticles = 40;
  gun.particleEffect = &smoke;
}

}  // namespace

TowerGun BuildTowerGun(engine::World& world, engine::Transform& camera, const content::sound::SoundEffects& sounds,
                       engine::VirtualCamera* vcam) {
  // The paints are shared by each rifle built, so a colour changed on one at run time shows on
  // them all.
  static const engine::MaterialPtr sleeve = Paint("TowerSleeve", {0.24f, 0.28f, 0.2f, 1.0f});
  static const engine::MaterialPtr skin = Paint("TowerSkin", {0.8f, 0.62f, 0.5f, 1.0f});
  static const engine::MaterialPtr steel = Paint("RifleSteel", {0.12f, 0.12f, 0.13f, 1.0f});
  static const engine::MaterialPtr stock = Paint("RifleStock", {0.3f, 0.22f, 0.14f, 1.0f});

  TowerGun out;
  out.weaponRoot = &world.CreateObject("WeaponRoot", &camera);
  // Low and right of the view, the barrel along the camera's forward axis (-Z).
  engine::GameObject& rifle = world.CreateObject("Rifle", &out.weaponRoot->transform());
  rifle.transform().SetLocalPosition({0.18f, -0.2f, -0.35f});
  out.rifle = &rifle;
  out.sway = &rifle.AddComponent<game::WeaponSway>();
  out.animation = &rifle.AddComponent<engine::Animation>();
  out.animation->AddClip(FireClip());
  out.animation->AddClip(ReloadClip());
  out.animation->AddClip(IdleClip());
  // The same shared clip that was added above, not a second copy.
  out.animation->clip = IdleClip();

  // A separate node below the rifle, so that the clips have something to move apart from the sway.
  engine::Transform& model = world.CreateObject("Model", &rifle.transform()).transform();
  Block(world, model, "Receiver", {0.0f, 0.0f, 0.0f}, {0.05f, 0.07f, 0.28f}, steel);
  Block(world, model, "Barrel", {0.0f, 0.015f, -0.3f}, {0.022f, 0.022f, 0.34f}, steel);
  Block(world, model, "Stock", {0.0f, -0.02f, 0.22f}, {0.045f, 0.08f, 0.18f}, stock);
  Block(world, model, "Magazine", {0.0f, -0.06f, -0.05f}, {0.035f, 0.11f, 0.06f}, steel);
  Block(world, model, "Sight", {0.0f, 0.05f, 0.02f}, {0.02f, 0.03f, 0.08f}, steel);
  Block(world, model, "LeftArm", {-0.06f, -0.05f, -0.16f}, {0.07f, 0.07f, 0.3f}, sleeve);
  Block(world, model, "LeftHand", {-0.01f, -0.03f, -0.2f}, {0.06f, 0.04f, 0.09f}, skin);
  Block(world, model, "RightArm", {0.07f, -0.07f, 0.2f}, {0.08f, 0.08f, 0.3f}, sleeve);
  Block(world, model, "RightHand", {0.02f, -0.04f, 0.08f}, {0.06f, 0.05f, 0.08f}, skin);

  engine::GameObject& muzzle = world.CreateObject("Muzzle", &model);
  // The barrel is centred at z -0.3 and 0.34 long, so it ends at -0.47; the muzzle sits 1 cm
  // beyond that at the barrel's height. Move both together.
  muzzle.transform().SetLocalPosition({0.0f, 0.015f, -0.48f});
  auto& audio = muzzle.AddComponent<engine::AudioSource>();
  audio.playOnAwake = false;
  auto& gun = muzzle.AddComponent<game::UniversalGun>();
  // The very object AddWeaponCaches names as its bullet template, not a copy.
  gun.bullet = {&BulletPrefab()};
  gun.audioSource = &audio;
  gun.weaponAnimation = out.animation;
  gun.shotNearSound = sounds.Find("GunshotNear");
  gun.shotFarSound = sounds.Find("GunshotFar");
  gun.emptySound = sounds.Find("EmptyClick");
  gun.reloadSound = sounds.Find("Reload");
  gun.emptyHull = &BulletCasePrefab();
  gun.vcam = vcam;
  // Static because the gun keeps just the address, which must stay valid after this function
  // returns.
  static const engine::Texture2D scope(1, 1, "Scope");
  gun.scopeTexture = &scope;
  AddMuzzleEffects(world, muzzle, gun);

  engine::GameObject& port = world.CreateObject("CasePort", &model);
  // The receiver is 0.05 wide, so its right face is at x 0.025 and the port lies 5 mm outside it.
  port.transform().SetLocalPosition({0.03f, 0.02f, -0.02f});
  port.transform().SetLocalEulerAngles({20.0f, -80.0f, 0.0f});  // out to the right and a little up
  gun.throwPos = &port.transform();
  out.gun = &gun;

  // Runs after the muzzle effects and the case port are added, so they get the weapon layer too.
  SetLayerBelow(*out.weaponRoot, GameLayers::kWeapon);
  out.weaponRoot->SetActive(false);
  return out;
}

}  // namespace content
