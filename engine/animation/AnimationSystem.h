#pragma once
// Advances every enabled animation player on an active object once a frame, after late update, by
// the frame's game time (time scale 0 holds them): clip times, transitions, the pose, then the
// events the step passed.

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"

namespace engine {

// The base of the components the animation system steps: Animator and Animation.
class AnimationPlayer : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  // One step of `deltaTime` game seconds; a zero step applies the current pose at once.
  virtual void Evaluate(float deltaTime) = 0;
};

class AnimationSystem final : public EngineSystem {
 public:
  AnimationSystem() { players_.reserve(256); }

  void OnAnimate(float deltaTime) override;

  void Join(AnimationPlayer& player);
  void Leave(AnimationPlayer& player);
  size_t playerCount() const;

 private:
  std::vector<AnimationPlayer*> players_;  // nullptr: left during a pass, removed after it
  bool stepping_ = false;
  bool hasGaps_ = false;
};

}  // namespace engine
