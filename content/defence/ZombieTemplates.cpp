#include "content/defence/ZombieTemplates.h"

#include <memory>
#include <vector>

#include "content/defence/ZombieAnimation.h"
#include "content/defence/ZombieLooks.h"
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

constexpr Toughness kNormal{1.0f, 100, 10.0f, 1.2f, 2.5f};
constexpr Toughness kBoss{1.35f, 450, 25.0f, 0.9f, 1.7f};

void AddMovement(engine::GameObject& zombie, const Toughness& toughness) {
  auto& collider = zombie.AddComponent<engine::CapsuleCollider>();
  collider.SetRadius(kRadius);
  collider.SetHeight(kHeight);
  collider.SetCenter({0.0f, 0.5f * kHeight, 0.0f});

  auto& agent = zombie.AddComponent<engine::NavMeshAgent>();
  agent.speed = toughness.walkSpeed;
  agent.acceleration = 6.0f;
  agent.angularSpeed = 240.0f;
  agent.stoppingDistance = 0.3f;
  agent.radius = (kRadius + 0.05f) * toughness.scale;
  agent.height = kHeight * toughness.scale;
}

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
  if (kind == Kind::Clips) {
    receiver.zombieLegacyController = static_cast<game::ZombieControllerLegacyAnim*>(&controller);
  } else {
    receiver.zombieController = static_cast<game::ZombieController*>(&controller);
  }
}

void BuildZombie(engine::GameObject& zombie, const ZombieLook& look, const Toughness& toughness, Kind kind) {
  NameGameLayers();
  engine::World& world = zombie.world();
  zombie.SetTag(kZombieTag);
  zombie.SetLayer(GameLayers::kZombie);
  zombie.transform().SetLocalScale(engine::Vector3(toughness.scale));

  engine::GameObject& body = world.CreateObject("Body", &zombie.transform());
  body.SetLayer(GameLayers::kZombie);
  const std::vector<engine::Transform*> bones = skeleton::Build(world, zombie.transform());
  AddSkinnedMesh(body, look.mesh, bones, bones[skeleton::kRoot], ZombieFleshMaterial());

  AddMovement(zombie, toughness);
  game::ZombieAgent& controller = AddController(zombie, kind);
  Tune(controller, toughness);
  AddReceiver(zombie, controller, kind);

  engine::GameObject& voice = world.CreateObject("Voice", &zombie.transform());
  voice.transform().SetLocalPosition(skeleton::RestPosition(skeleton::kHead));
  auto& source = voice.AddComponent<engine::AudioSource>();
  source.playOnAwake = false;
  source.spatialBlend = 1.0f;
  controller.audioSource = &source;
}

engine::Prefab MakePrefab(const char* name, const ZombieLook& (*look)(), const Toughness& toughness, Kind kind) {
  return engine::Prefab{
      name, [look, &toughness, kind](engine::GameObject& copy) { BuildZombie(copy, look(), toughness, kind); }};
}

}  // namespace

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
