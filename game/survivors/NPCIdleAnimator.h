#pragma once
// For characters that only ever idle: cross-fades between named idle states in a random order, never
// the same state twice in a row when there is a choice.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Animator;
}

namespace game {

class NPCIdleAnimator : public engine::Component {
 public:
  engine::Animator* animator = nullptr;  // the one on this object when not set
  std::vector<std::string> idleAnimations;
  std::string previousAnimation;

  void Start() override;

 private:
  engine::Sequence IdleLoop();
  const std::string& PickNextAnimation() const;
};

}  // namespace game
