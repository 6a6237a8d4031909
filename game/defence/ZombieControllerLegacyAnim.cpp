/*
 * Shows a zombie's states by cross-fading named clips on an Animation component. Walk and run
 * clips are kept from the spawn draw, while attack, hit and death clips are drawn anew for each
 * call. CrossFadeTo does the lookup for all of them, and its null result makes the callers return
 * a fixed time.
 */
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

// An empty list leaves the chosen name as it was, so a name set beforehand on the component stays
// in use.
void ZombieControllerLegacyAnim::ChooseSpawnAnimations() {
  if (!walkAnimNames.empty()) chosenWalkAnim = walkAnimNames[DrawIndex(walkAnimNames)];
  if (!runAnimNames.empty()) chosenRunAnim = runAnimNames[DrawIndex(runAnimNames)];
}

void ZombieControllerLegacyAnim::ShowMoving() {
  if (!animationComponent) return;
  const std::string& moveClip = isRunner ? chosenRunAnim : chosenWalkAnim;
  if (!moveClip.empty()) CrossFadeTo(moveClip);
}

void ZombieControllerLegacyAnim::ShowStanding() {
  if (animationComponent) animationComponent->Stop();
}

const engine::AnimationClip* ZombieControllerLegacyAnim::CrossFadeTo(std::string_view name) {
  const engine::AnimationClip* clip = animationComponent ? animationComponent->GetClip(name) : nullptr;
  if (clip) animationComponent->CrossFade(name, kFadeSeconds);
  return clip;
}

// A found clip of 1.2 s gives 1.25 s; the fixed time for a missing one is returned as it is,
// without the gap.
float ZombieControllerLegacyAnim::PlayAttack() {
  const engine::AnimationClip* clip = CrossFadeTo(attackAnimNames[DrawIndex(attackAnimNames)]);
  return clip ? clip->length() + kAttackGap : kMissingAttackSeconds;
}

float ZombieControllerLegacyAnim::PlayHitReaction() {
  if (!animationComponent || hitAnimNames.empty()) return kMissingHitSeconds;
  const engine::AnimationClip* clip = CrossFadeTo(hitAnimNames[DrawIndex(hitAnimNames)]);
  return clip ? clip->length() : kMissingHitSeconds;
}

// The body lies half a second beyond its clip, so 2 s becomes 2.5 s. The fallback of 1.5 s gets no
// such addition.
float ZombieControllerLegacyAnim::PlayDeath() {
  const std::string& name = deathAnimNames[DrawIndex(deathAnimNames)];
  const engine::AnimationClip* clip = CrossFadeTo(name);
  engine::Log::Info("Zombie died with type: {0}", name);
  return clip ? clip->length() + kAfterDeath : kMissingDeathSeconds;
}

void ZombieControllerLegacyAnim::ReturnToPool() {
  if (poolManager) poolManager->ReturnZombieToPool(this);
}

}  // namespace game
