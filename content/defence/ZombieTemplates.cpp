/*
 * Assembles zombies in code and offers them as prefabs. A pooled copy passes through BuildZombie,
 * which adds the body and skeleton, the capsule and agent, one of two controllers, its figures,
 * the damage receiver and the sounds, in an order where later steps use the controller made
 * earlier. The cutscene zombie shares the body, the clips and the voice but takes its own path.
 * Each prefab is a function-local static, built on the first call and returned by reference
 * afterwards, so its address can be kept for the rest of the program.
 */
#include "content/defence/ZombieTemplates.h"

#include <memory>
#include <vector>

#include "content/defence/ZombieAnimation.h"
#include "content/defence/ZombieLooks.h"
#include "content/sound/SoundEffects.h"
#include "content/survivors/RigidSkin.h"
#include "content/survivors/Skeleton.h"
#include "content/world/GameLayers.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Colliders.h"
#include "engine/render/ParticleSystem.h"
#include "game/defence/CutsceneZombieController.h"
#include "game/defence/ZombieController.h"
#include "game/defence/ZombieControllerLegacyAnim.h"
#include "game/defence/ZombieDamageReceiver.h"

namespace content {

namespace {

constexpr const char* kZombieTag = "Zombie";  // bullets send their hit message to objects tagged so
constexpr float kHeight = 1.75f;              // metres, hunched
constexpr float kRadius = 0.3f;

enum class Kind { Animator, Clips };

struct Toughness {
  float scale;
  int maxHealth;
  float attackDamage;
  float walkSpeed;
  float runSpeed;
};

// Read in field order: scale, health, damage per attack, walking and running speed. The boss has
// 4.5 times the health and 2.5 times the damage, but runs at 1.7 where the others run at 2.5.
constexpr Toughness kNormal{1.0f, 100, 10.0f, 1.2f, 2.5f};
constexpr Toughness kBoss{1.35f, 450, 25.0f, 0.9f, 1.7f};

void AddMovement(engine::GameObject& zombie, const Toughness& toughness) {
  auto& collider = zombie.AddComponent<engine::CapsuleCollider>();
  collider.SetRadius(kRadius);
  collider.SetHeight(kHeight);
  // Half the height, 0.875, lifts the capsule so that it stands on the root's origin instead of
  // being sunk halfway below it.
  collider.SetCenter({0.0f, 0.5f * kHeight, 0.0f});

  auto& agent = zombie.AddComponent<engine::NavMeshAgent>();
  agent.speed = toughness.walkSpeed;
  agent.acceleration = 6.0f;
  agent.angularSpeed = 240.0f;
  agent.stoppingDistance = 0.3f;
  // The capsule above keeps unscaled sizes because the root carries the scale; the agent's sizes
  // are multiplied by hand. For the boss that gives a radius of 0.35 * 1.35 = 0.4725 and a height
  // of 1.75 * 1.35 = 2.3625.
  agent.radius = (kRadius + 0.05f) * toughness.scale;
  agent.height = kHeight * toughness.scale;
}

// Returns the controller as its base type, so Tune and AddSounds serve both kinds. The concrete
// type is known only from `kind`, which AddReceiver needs again.
game::ZombieAgent& AddController(engine::GameObject& zombie, Kind kind) {
  if (kind == Kind::Animator) {
    zombie.AddComponent<engine::Animator>().SetRuntimeAnimatorController(ZombieAnimatorController());
    return zombie.AddComponent<game::ZombieController>();
  }
  AddZombieClips(zombie.AddComponent<engine::Animation>());
  auto& controller = zombie.AddComponent<game::ZombieControllerLegacyAnim>();
  controller.walkAnimNames = ZombieWalkClipNames();
  controller.runAnimNames = ZombieRunClipNames();
  controller.hitAnimNames = ZombieHitClipNames();
  return controller;
}

// Sets the fields both controllers share; the walk, run and hit names belong to the clip
// controller alone and are set in AddController. Current health is set along with the maximum so
// that a fresh copy starts at full health.
void Tune(game::ZombieAgent& controller, const Toughness& toughness) {
  controller.attackAnimNames = ZombieAttackClipNames();
  controller.deathAnimNames = ZombieDeathClipNames();
  controller.maxHealth = toughness.maxHealth;
  controller.currentHealth = toughness.maxHealth;
  controller.attackDamage = toughness.attackDamage;
  controller.walkSpeed = toughness.walkSpeed;
  controller.runSpeed = toughness.runSpeed;
}

void AddReceiver(engine::GameObject& zombie, game::ZombieAgent& controller, Kind kind) {
  auto& receiver = zombie.AddComponent<game::ZombieDamageReceiver>();
  receiver.usLegacyAnim = kind == Kind::Clips;
  // The casts are unchecked: `kind` must be the value AddController was given, or the pointer
  // would refer to an object of another type. Just one of the two pointers is set, and
  // usLegacyAnim says which.
  if (kind == Kind::Clips) {
    receiver.zombieLegacyController = static_cast<game::ZombieControllerLegacyAnim*>(&controller);
  } else {
    receiver.zombieController = static_cast<game::ZombieController*>(&controller);
  }
}

// The tagged, layered root with its skinned body over the skeleton.
void BuildBody(engine::GameObject& zombie, const ZombieLook& look, float scale) {
  NameGameLayers();
  engine::World& world = zombie.world();
  zombie.SetTag(kZombieTag);
  zombie.SetLayer(GameLayers::kZombie);
  // Scaling the root carries over to the mesh, the bones and the voice below it, so their local
  // positions are given for a body of scale 1.
  zombie.transform().SetLocalScale(engine::Vector3(scale));
  engine::GameObject& body = world.CreateObject("Body", &zombie.transform());
  body.SetLayer(GameLayers::kZombie);
  // Each copy gets its own bones, directly under the root and beside Body, while the mesh and the
  // material are shared by the copies of a look.
  const std::vector<engine::Transform*> bones = skeleton::Build(world, zombie.transform());
  AddSkinnedMesh(body, look.mesh, bones, bones[skeleton::kRoot], ZombieFleshMaterial());
}

engine::AudioSource& AddVoice(engine::GameObject& zombie) {
  engine::GameObject& voice = zombie.world().CreateObject("Voice", &zombie.transform());
  // The source hangs from the root at the head's rest position, not from the head bone, so it
  // stays at that height while the clips move the head.
  voice.transform().SetLocalPosition(skeleton::RestPosition(skeleton::kHead));
  auto& source = voice.AddComponent<engine::AudioSource>();
  source.playOnAwake = false;
  source.spatialBlend = 1.0f;
  return source;
}

// Growls as it starts striking, the thud of each blow on the barrier, and a dying groan and fall.
void AddSounds(game::ZombieAgent& controller) {
  const sound::SoundEffects& effects = sound::SoundEffects::Shared();
  controller.attackClips = {effects.Find("ZombieGroan1"), effects.Find("ZombieGroan2"), effects.Find("ZombieGroan3")};
  controller.strikeClips = {effects.Find("ZombieBlow")};
  controller.deathClips = {effects.Find("ZombieDeath1"), effects.Find("ZombieDeath2")};
}

void BuildZombie(engine::GameObject& zombie, const ZombieLook& look, const Toughness& toughness, Kind kind) {
  BuildBody(zombie, look, toughness.scale);
  AddMovement(zombie, toughness);
  game::ZombieAgent& controller = AddController(zombie, kind);
  Tune(controller, toughness);
  AddReceiver(zombie, controller, kind);
  controller.audioSource = &AddVoice(zombie);
  AddSounds(controller);
}

// Leaves out the capsule, the agent and the damage receiver, and calls neither Tune nor AddSounds,
// so changes to those do not reach this zombie.
void BuildCutsceneZombie(engine::GameObject& zombie) {
  BuildBody(zombie, MaleZombieLook(), 1.0f);
  auto& player = zombie.AddComponent<engine::Animation>();
  AddZombieClips(player);
  // The state is looked up by name and used without a null check, so the clips must already be in
  // the player and the walk list must not be empty.
  player.clip = player.GetState(ZombieWalkClipNames()[0])->clip();
  player.playAutomatically = true;  // it shambles on the spot until the intro shoots it

  engine::GameObject& blood = zombie.world().CreateObject("BloodSplatter", &zombie.transform());
  blood.transform().SetLocalPosition(skeleton::RestPosition(skeleton::kChest));
  auto& splatter = blood.AddComponent<engine::ParticleSystem>();
  splatter.startColor = {0.45f, 0.02f, 0.02f, 1.0f};
  splatter.startSpeed = 2.5f;
  splatter.startSize = 0.06f;
  splatter.startLifetime = 0.6f;
  splatter.gravityModifier = 1.0f;
  splatter.coneAngle = 60.0f;
  // At 120 particles a second for 0.25 seconds a burst is about 30 particles; with a lifetime of
  // 0.6 the last are gone some 0.85 seconds after the start.
  splatter.emissionRate = 120.0f;
  splatter.duration = 0.25f;
  splatter.additive = false;

  auto& controller = zombie.AddComponent<game::CutsceneZombieController>();
  controller.animationComponent = &player;
  // Picked by position, so the order of the death names matters here: the list needs at least two,
  // and the second must stay the forward fall.
  controller.DeathAnim = ZombieDeathClipNames()[1];  // forwards, towards the camera's side of the road
  controller.BloodSplatter = &splatter;
  controller.ShootSource = &AddVoice(zombie);
}

// The lambda keeps a reference to `toughness`, so pass only objects that outlive the prefab, as
// the namespace constants do; a temporary would dangle. `look` is kept as a function and called
// per copy, which puts off building the mesh until the first zombie is made.
engine::Prefab MakePrefab(const char* name, const ZombieLook& (*look)(), const Toughness& toughness, Kind kind) {
  return engine::Prefab{
      name, [look, &toughness, kind](engine::GameObject& copy) { BuildZombie(copy, look(), toughness, kind); }};
}

}  // namespace

const engine::Prefab& CutsceneZombiePrefab() {
  static const engine::Prefab prefab{kCutsceneZombieName, BuildCutsceneZombie};
  return prefab;
}

const engine::Prefab& MaleZombiePrefab() {
  static const engine::Prefab prefab = MakePrefab(kMaleZombieName, MaleZombieLook, kNormal, Kind::Animator);
  return prefab;
}

const engine::Prefab& FemaleZombiePrefab() {
  static const engine::Prefab prefab = MakePrefab(kFemaleZombieName, FemaleZombieLook, kNormal, Kind::Animator);
  return prefab;
}

const engine::Prefab& BossZombiePrefab() {
  static const engine::Prefab prefab = MakePrefab(kBossZombieName, BossZombieLook, kBoss, Kind::Animator);
  return prefab;
}

// The clip variants differ from the animator ones in name and Kind alone; look and toughness are
// the same, so a change to kNormal or kBoss reaches both.
const engine::Prefab& MaleClipZombiePrefab() {
  static const engine::Prefab prefab = MakePrefab(kMaleClipZombieName, MaleZombieLook, kNormal, Kind::Clips);
  return prefab;
}

const engine::Prefab& FemaleClipZombiePrefab() {
  static const engine::Prefab prefab = MakePrefab(kFemaleClipZombieName, FemaleZombieLook, kNormal, Kind::Clips);
  return prefab;
}

const engine::Prefab& BossClipZombiePrefab() {
  static const engine::Prefab prefab = MakePrefab(kBossClipZombieName, BossZombieLook, kBoss, Kind::Clips);
  return prefab;
}

}  // namespace content
