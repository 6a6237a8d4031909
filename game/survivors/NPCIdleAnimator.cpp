/*
 * Plays idle states in an endless coroutine that picks a name, fades to it and waits until it has
 * played. Start launches it only with an animator and at least one name, which PickNextAnimation
 * relies on when it indexes the list. previousAnimation links the rounds, holding the last pick so
 * the next draw can avoid it.
 */
#include "game/survivors/NPCIdleAnimator.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {

namespace {
constexpr float kCrossFadeSeconds = 0.25f;
}

void NPCIdleAnimator::Start() {
  if (!animator) animator = gameObject().GetComponent<engine::Animator>();
  if (!animator) {
    engine::Log::Warning("{} has no Animator for its idle animations.", gameObject().name());
    return;
  }
  if (idleAnimations.empty()) {
    engine::Log::Warning("{} has no idle animations to play.", gameObject().name());
    return;
  }
  StartSequence(IdleLoop());
}

engine::Sequence NPCIdleAnimator::IdleLoop() {
  while (true) {
    const std::string& next = PickNextAnimation();
    previousAnimation = next;
    animator->CrossFade(next, kCrossFadeSeconds);
    co_await engine::WaitForSeconds(kCrossFadeSeconds);
    // Read after the fade so that the length is the new state's, not the old one's. A state of 3
    // seconds is followed by the next fade 3.25 seconds after its own began.
    co_await engine::WaitForSeconds(animator->GetCurrentAnimatorStateInfo(0).length);
  }
}

const std::string& NPCIdleAnimator::PickNextAnimation() const {
  const int count = static_cast<int>(idleAnimations.size());
  const std::string* pick = &idleAnimations[static_cast<size_t>(engine::Random::Range(0, count))];
  // Drawn again only while another name is there to be drawn; a list naming one state twice would never end.
  const bool another = std::any_of(idleAnimations.begin(), idleAnimations.end(),
                                   [this](const std::string& name) { return name != previousAnimation; });
  while (*pick == previousAnimation && count > 1 && another) {
    pick = &idleAnimations[static_cast<size_t>(engine::Random::Range(0, count))];
  }
  return *pick;
}

}  // namespace game
