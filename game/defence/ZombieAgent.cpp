/*
 * Drives a zombie from spawn to its return to the pool. Initialize resets it and sends it walking;
 * Update turns it and starts the attack loop on arrival. TakeDamage interrupts that loop with a
 * flinch or ends everything through Die. The flags isDead, isAttacking and isHitReacting decide
 * which of these may act, so they must be kept in step with the running sequences.
 */
#include "game/defence/ZombieAgent.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Colliders.h"
#include "game/defence/SafeZoneManager.h"
#include "game/defence/ZombiePoolManager.h"

namespace game {

namespace {
constexpr float kZeroDirection = 0.00001f;       // metres; a shorter direction gives no turn
constexpr float kMinFlatSquaredLength = 0.001f;  // a target straight above or below gives no turn
}  // namespace

void ZombieAgent::Awake() {
  agent = gameObject().GetComponent<engine::NavMeshAgent>();
  zombieCollider = gameObject().GetComponent<engine::CapsuleCollider>();
  currentHealth = maxHealth;
  if (engine::GameObject* zone = gameObject().world().Find(kSafeZoneObjectName)) {
    safeZoneManager = zone->GetComponent<SafeZoneManager>();
  }
  ListenForMessage("DoDamage", &ZombieAgent::DoDamage);
}

bool ZombieAgent::Initialize(engine::Transform* _target, ZombiePoolManager* _poolManager) {
  // Tested before any state changes, so a refused zombie is left as it was; DrawIndex also relies
  // on non-empty lists.
  if (attackAnimNames.empty() || deathAnimNames.empty()) {
    engine::Log::Error("{} has no attack or death animation names; it is not spawned.", gameObject().name());
    return false;
  }
  target = _target;
  poolManager = _poolManager;
  isDead = false;
  isAttacking = false;
  isHitReacting = false;
  isPassiveIdleAtTarget = false;
  currentHealth = maxHealth;

  gameObject().SetActive(true);
  if (agent) {
    agent->SetEnabled(true);
    // FaceTarget turns the body itself, and the agent's own turning would compete with it.
    agent->updateRotation = false;
  }
  isRunner = !enableRunner || engine::Random::value() > 0.5f;
  if (agent) agent->speed = isRunner ? runSpeed : walkSpeed;
  ChooseSpawnAnimations();

  if (zombieCollider) zombieCollider->SetEnabled(true);
  MoveToTarget();
  return true;
}

void ZombieAgent::MoveToTarget() {
  if (agent && agent->isActiveAndEnabled() && target) {
    agent->isStopped = false;
    agent->SetDestination(target->position());
  }
  ShowMoving();
}

void ZombieAgent::Update() {
  if (isDead || isHitReacting || isAttacking || !target || !agent || !agent->isActiveAndEnabled()) return;
  // The remaining distance means little while a path is still being worked out. With a stopping
  // distance of 1.0, arrival counts from 1.1.
  const bool arrived = !agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance + kArrivalSlack;
  // After SetNewTarget the zombie stands on arrival, and this branch returns before it could
  // attack.
  if (isPassiveIdleAtTarget) {
    if (!arrived) return;
    agent->isStopped = true;
    ShowStanding();
    return;
  }
  if (arrived) StartAttack();
  FaceTarget();
}

void ZombieAgent::FaceTarget() {
  if (isDead || isHitReacting || !target) return;
  engine::Vector3 direction = target->position() - transform().position();
  const float length = glm::length(direction);
  if (length <= kZeroDirection) return;
  direction /= length;
  // Flattened after normalising, so what is left measures how level the direction was. A sideways
  // part of 0.02 squares to 0.0004, under the limit, and the turn is skipped.
  direction.y = 0.0f;
  if (glm::dot(direction, direction) <= kMinFlatSquaredLength) return;
  const engine::Quaternion facing = engine::LookRotation(direction);
  // Covers a share of the remaining angle each frame, about 0.083 at 60 frames a second, so the
  // turn slows as it nears the target.
  transform().SetRotation(glm::slerp(transform().rotation(), facing, engine::Time::deltaTime() * kTurnRate));
}

bool ZombieAgent::AtTarget() const {
  if (!target) return false;
  const float stopping = agent ? agent->stoppingDistance : 0.0f;
  // Straight-line distance, unlike the path distance Update uses; FinishHitReaction needs an
  // answer while the agent is stopped.
  return glm::distance(transform().position(), target->position()) <= stopping + kArrivalSlack;
}

void ZombieAgent::StartAttack() {
  if (isAttacking || isHitReacting || isDead) return;
  StopAttack();
  attackCoroutine = StartSequence(AttackLoop());
}

void ZombieAgent::StopAttack() {
  if (attackCoroutine.IsRunning()) StopSequence(attackCoroutine);
  attackCoroutine = {};
}

engine::Sequence ZombieAgent::AttackLoop() {
  // Keeps Update from starting another loop while this one runs.
  isAttacking = true;
  if (agent && agent->isActiveAndEnabled()) agent->isStopped = true;
  ShowAttackStance();
  PlayOneOf(attackClips);
  while (true) {
    // Checked again after each wait, so the loop ends itself if the state changed during an attack
    // animation.
    if (isDead || isHitReacting) {
      isAttacking = false;
      co_return;
    }
    co_await engine::WaitForSeconds(PlayAttack());
  }
}

void ZombieAgent::DoDamage() {
  // A blow already under way when the zombie fell lands on nothing.
  if (isDead || !safeZoneManager) return;
  PlayOneOf(strikeClips);
  safeZoneManager->TakeDamage(attackDamage);
}

void ZombieAgent::TakeDamage(int damage) {
  if (isDead) return;
  currentHealth -= damage;
  if (currentHealth <= 0) {
    Die();
    return;
  }
  // A hit during a flinch costs health without restarting it: at 100 health, two hits of 40 leave
  // 20 and play one flinch.
  if (!isHitReacting) StartHitReaction();
}

void ZombieAgent::StartHitReaction() {
  isHitReacting = true;
  if (attackCoroutine.IsRunning()) {
    StopAttack();
    // The stopped loop cannot reach its own reset, and a flag left set would block Update and
    // StartAttack for good.
    isAttacking = false;
  }
  if (agent && agent->isActiveAndEnabled()) agent->isStopped = true;
  if (hitReactionCoroutine.IsRunning()) StopSequence(hitReactionCoroutine);
  hitReactionCoroutine = StartSequence(HitReaction());
}

engine::Sequence ZombieAgent::HitReaction() {
  co_await engine::WaitForSeconds(PlayHitReaction());
  FinishHitReaction();
}

void ZombieAgent::FinishHitReaction() {
  // Called from the reaction's own end or from the hit clip's end event: whichever comes first ends it.
  if (!isHitReacting) return;
  // Must be cleared before StartAttack below, which refuses to start while it is set.
  isHitReacting = false;
  if (hitReactionCoroutine.IsRunning()) StopSequence(hitReactionCoroutine);
  hitReactionCoroutine = {};
  if (isDead) return;
  if (AtTarget()) {
    StartAttack();
  } else {
    MoveToTarget();
  }
}

void ZombieAgent::Die() {
  if (isDead) return;
  // Set before anything else so that further hits return early and the pool is told of this death
  // once per spawn.
  isDead = true;
  if (zombieCollider) zombieCollider->SetEnabled(false);
  // Has to come before DeathSequence starts; run later, it would stop that sequence too and the
  // body would not go back to the pool.
  StopAllSequences();
  attackCoroutine = {};
  hitReactionCoroutine = {};
  if (poolManager) poolManager->ZombieKilledNotification();
  isAttacking = false;
  isHitReacting = false;
  PlayOneOf(deathClips);
  if (agent && agent->isActiveAndEnabled()) {
    agent->isStopped = true;
    agent->SetEnabled(false);
  }
  StartSequence(DeathSequence());
}

engine::Sequence ZombieAgent::DeathSequence() {
  co_await engine::WaitForSeconds(PlayDeath());
  ReturnToPool();
}

void ZombieAgent::SetNewTarget(engine::Transform* newTarget) {
  target = newTarget;
  isPassiveIdleAtTarget = true;
  // A flinching zombie takes up the new target when its reaction finishes.
  if (!isDead && !isHitReacting) MoveToTarget();
}

void ZombieAgent::PlayOneOf(const std::vector<engine::AudioClipPtr>& clips) {
  if (clips.empty() || !audioSource) return;
  audioSource->PlayOneShot(clips[engine::Random::Range(0, static_cast<int>(clips.size()))]);
}

int ZombieAgent::DrawIndex(const std::vector<std::string>& names) {
  // Used as an index, so the upper bound must be exclusive; an empty list would have no valid
  // result.
  return engine::Random::Range(0, static_cast<int>(names.size()));
}

}  // namespace game
