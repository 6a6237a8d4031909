#include "game/defence/ZombieControllerLegacyAnim.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/defence/ZombiePoolManager.h"

namespace game {

namespace {
constexpr float kFadeSeconds = 0.3f;
constexpr float kAttackGap = 0.05f;
constexpr float kAfterDeath = 0.5f;
}  // namespace

void ZombieControllerLegacyAnim::Awake() {
  ZombieAgent::Awake();
  if (!animationComponent) animationComponent = gameObject().GetComponent<engine::Animation>();
}

void ZombieControllerLegacyAnim::ChooseSpawnAnimations() {
  if (!walkAnimNames.empty()) chosenWalkAnim = walkAnimNames[DrawIndex(walkAnimNames)];
  if (!runAnimNames.empty()) chosenRunAnim = runAnimNames[DrawIndex(runAnimNames)];
}

void ZombieControllerLegacyAnim::ShowMoving() {
  if (!animationComponent) return;
  const std::string& moveClip = isRunner ? chosenRunAnim : chosenWalkAnim;
  if (!moveClip.empty() && animationComponent->GetClip(moveClip)) animationComponent->CrossFade(moveClip, kFadeSeconds);
}

void ZombieControllerLegacyAnim::ShowStanding() {
  if (animationComponent) animationComponent->Stop();
}

float ZombieControllerLegacyAnim::CrossFadeOr(std::string_view name, float missing) {
  const engine::AnimationClip* clip = animationComponent ? animationComponent->GetClip(name) : nullptr;
  if (!clip) return missing;
  animationComponent->CrossFade(name, kFadeSeconds);
  return clip->length();
}

float ZombieControllerLegacyAnim::PlayAttack() {
  const std::string& name = attackAnimNames[DrawIndex(attackAnimNames)];
  const engine::AnimationClip* clip = animationComponent ? animationComponent->GetClip(name) : nullptr;
  if (!clip) return kMissingAttackSeconds;
  animationComponent->CrossFade(name, kFadeSeconds);
  return clip->length() + kAttackGap;
}

float ZombieControllerLegacyAnim::PlayHitReaction() {
  if (!animationComponent || hitAnimNames.empty()) return kMissingHitSeconds;
  return CrossFadeOr(hitAnimNames[DrawIndex(hitAnimNames)], kMissingHitSeconds);
}

float ZombieControllerLegacyAnim::PlayDeath() {
  const std::string& name = deathAnimNames[DrawIndex(deathAnimNames)];
  const engine::AnimationClip* clip = animationComponent ? animationComponent->GetClip(name) : nullptr;
  engine::Log::Info("Zombie died with type: {0}", name);
  if (!clip) return kMissingDeathSeconds;
  animationComponent->CrossFade(name, kFadeSeconds);
  return clip->length() + kAfterDeath;
}

void ZombieControllerLegacyAnim::ReturnToPool() {
  if (poolManager) poolManager->ReturnZombieToPool(this);
}

}  // namespace game
