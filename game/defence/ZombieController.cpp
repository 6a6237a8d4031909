/*
 * Turns a zombie's states into parameters of its Animator. The overrides are hooks of the
 * ZombieAgent base: attack, hit and death return the seconds they take, with attack and death
 * lengths read from the controller's clips by name, while moving and standing set two bools.
 * Without an Animator nothing is shown, yet the hooks still return times.
 */
#include "game/defence/ZombieController.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/defence/ZombiePoolManager.h"

namespace game {

namespace {
constexpr float kAttackGap = 0.05f;  // seconds after an attack clip before the next blow starts
constexpr float kAfterDeath = 0.5f;  // seconds the body lies after its death clip
constexpr int kBaseLayer = 0;
}  // namespace

void ZombieController::Awake() {
  ZombieAgent::Awake();
  if (!animator) animator = gameObject().GetComponent<engine::Animator>();
  ListenForMessage("OnHitReactionEnd", &ZombieController::OnHitReactionEnd);
}

void ZombieController::ShowMoving() {
  if (!animator) return;
  animator->SetBool("IsRunning", isRunner);
  animator->SetBool("IsWalking", !isRunner);
}

void ZombieController::ShowStanding() {
  if (!animator) return;
  animator->SetBool("IsRunning", false);
  animator->SetBool("IsWalking", false);
}

// One index picks both the state machine's blow and the name whose length is returned, so
// attackAnimNames must follow the numbering behind "AttackIndex". A 1.2 s clip gives 1.25 s, a
// missing one 1.05 s.
float ZombieController::PlayAttack() {
  const int index = DrawIndex(attackAnimNames);
  if (animator) {
    animator->SetInteger("AttackIndex", index);
    animator->SetTrigger("Attack");
  }
  engine::Log::Info("Zombie attacking with animation index: {0}", index);
  return ClipLength(attackAnimNames[index]) + kAttackGap;
}

float ZombieController::PlayHitReaction() {
  if (animator) {
    animator->SetTrigger("Hit");
    ShowStanding();
  }
  return kHitReactionSeconds;
}

void ZombieController::OnHitReactionEnd() {
  if (animator) animator->SetBool("Hit", false);
  FinishHitReaction();
}

float ZombieController::PlayDeath() {
  const int index = DrawIndex(deathAnimNames);
  if (animator) {
    // A blow or flinch still pending could otherwise fire after death, so the triggers are cleared
    // before the death state starts.
    animator->ResetTrigger("Hit");
    animator->ResetTrigger("Attack");
    animator->ResetTrigger("Die");
    animator->SetBool("IsWalking", false);
    animator->SetBool("IsRunning", false);
    animator->SetBool("Hit", false);
    animator->Play("Death", kBaseLayer, 0.0f);
    animator->SetInteger("DieIndex", index);
    animator->SetTrigger("Die");
  }
  engine::Log::Info("Zombie died with type: {0}", index);
  return ClipLength(deathAnimNames[index]) + kAfterDeath;
}

void ZombieController::ReturnToPool() {
  if (poolManager) poolManager->ReturnZombieToPool(this);
}

float ZombieController::ClipLength(std::string_view name) const {
  if (!animator || !animator->runtimeAnimatorController()) return kMissingClipSeconds;
  for (const engine::ClipPtr& clip : animator->runtimeAnimatorController()->animationClips()) {
    if (clip && clip->name() == name) return clip->length();
  }
  return kMissingClipSeconds;
}

}  // namespace game
