/*
 * Keeps the list of enabled players and steps them in the order they joined. A player joins in
 * OnEnable and leaves in OnDisable, and either may happen inside another player's Evaluate. A
 * removal during the pass therefore only blanks the slot, and the list is compacted once the pass
 * ends.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

void AnimationPlayer::OnEnable() { Engine::Current().GetOrAddSystem<AnimationSystem>().Join(*this); }

void AnimationPlayer::OnDisable() {
  if (!Engine::HasCurrent()) return;
  if (AnimationSystem* system = Engine::Current().GetSystem<AnimationSystem>()) system->Leave(*this);
}

void AnimationSystem::Join(AnimationPlayer& player) {
  // A player that leaves and rejoins within one pass finds its old slot blanked and gets a new one
  // at the end.
  if (std::find(players_.begin(), players_.end(), &player) != players_.end()) return;
  players_.push_back(&player);
}

void AnimationSystem::Leave(AnimationPlayer& player) {
  auto found = std::find(players_.begin(), players_.end(), &player);
  if (found == players_.end()) return;
  if (stepping_) {
    *found = nullptr;  // the pass in progress skips it
    hasGaps_ = true;
  } else {
    players_.erase(found);
  }
}

size_t AnimationSystem::playerCount() const {
  return static_cast<size_t>(std::count_if(players_.begin(), players_.end(), [](auto* p) { return p != nullptr; }));
}

void AnimationSystem::OnAnimate(float deltaTime) {
  stepping_ = true;
  // Players that join during the pass (an event switched an object on) start next frame.
  const size_t count = players_.size();
  for (size_t i = 0; i < count; ++i) {
    if (AnimationPlayer* player = players_[i]) player->Evaluate(deltaTime);
  }
  stepping_ = false;
  if (hasGaps_) {
    std::erase(players_, nullptr);
    hasGaps_ = false;
  }
}

}  // namespace engine
