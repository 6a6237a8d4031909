#pragma once
// The state-machine asset an Animator plays, shared by every animator that uses it: parameters,
// layers of named states (a clip, or a 1D blend of clips by a float parameter) and the transitions
// between them. An override controller plays the same machine with some clips swapped by name.
//
// Content builds a controller once, before animators use it; names are resolved as they are added,
// so parameters come before the conditions that read them and states before the transitions to them:
//   auto controller = std::make_shared<engine::AnimatorController>();
//   controller->AddParameter("IsWalking", engine::AnimatorParameterType::Bool);
//   controller->AddState("Idle", idleClip);
//   controller->AddState("Walk", walkClip);
//   controller->AddTransition("Idle", "Walk").When("IsWalking", engine::AnimatorConditionMode::If).Duration(0.2f);

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

class AnimatorController;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0.0f;  // a bool or trigger is set when not 0; an int is rounded
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = -1;  // index into the controller's parameters; -1 never holds
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;  // for Greater, Less, Equals, NotEqual
};

struct AnimatorTransition {
  int destination = -1;  // state index in the same layer
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  // Normalised time of the source state: below 1 on a looping state it is reached once per loop;
  // otherwise the transition may start once the time has reached it.
  float exitTime = 1.0f;
  float duration = 0.25f;            // seconds of cross-fade; 0 switches at once
  float offset = 0.0f;               // normalised time the destination starts at
  bool canTransitionToSelf = false;  // any-state transitions only: may restart the state already playing
};

struct AnimatorMotion {
  ClipPtr clip;
  float threshold = 0.0f;  // the blend parameter's value at which this clip plays alone
};

struct AnimatorState {
  std::string name;
  // One clip, or the clips of a 1D blend sorted by threshold.
  std::vector<AnimatorMotion> motions;
  int blendParameter = -1;  // float parameter of a blend state; -1 for a single clip
  float speed = 1.0f;
  std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
  std::string name;
  float defaultWeight = 1.0f;  // the first layer always counts as 1
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;
  int defaultState = 0;
};

// A controller or an override of one, as an Animator sees it.
class RuntimeAnimatorController {
 public:
  virtual ~RuntimeAnimatorController() = default;
  virtual const AnimatorController& stateMachine() const = 0;
  // Every clip it plays, once each, overrides applied; names and lengths are the clips' own.
  virtual const std::vector<ClipPtr>& animationClips() const = 0;
  // The clip played where the state machine names `clip`.
  virtual ClipPtr Resolve(const ClipPtr& clip) const = 0;
  // Changes whenever what it plays changes, so the animators using it rebind.
  virtual uint64_t version() const = 0;
};

// Adds conditions and timing to a transition just added.
class TransitionBuilder {
 public:
  TransitionBuilder(AnimatorController& controller, AnimatorTransition* transition)
      : controller_(controller), transition_(transition) {}
  TransitionBuilder& When(std::string_view parameter, AnimatorConditionMode mode, float threshold = 0.0f);
  TransitionBuilder& ExitTime(float normalizedTime);
  TransitionBuilder& Duration(float seconds);
  TransitionBuilder& Offset(float normalizedTime);
  TransitionBuilder& CanTransitionToSelf(bool can);

 private:
  AnimatorController& controller_;
  AnimatorTransition* transition_;  // nullptr when the transition could not be added
};

class AnimatorController final : public RuntimeAnimatorController {
 public:
  // Starts with one layer, "Base Layer".
  AnimatorController();

  void AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.0f);
  // Returns the new layer's index.
  int AddLayer(std::string name, float defaultWeight = 1.0f);
  // The first state of a layer is its default state. The reference is valid until the next AddState.
  AnimatorState& AddState(std::string name, ClipPtr clip, int layer = 0);
  AnimatorState& AddBlendState(std::string name, std::string_view floatParameter, std::vector<AnimatorMotion> motions,
                               int layer = 0);
  void SetDefaultState(std::string_view state, int layer = 0);
  TransitionBuilder AddTransition(std::string_view from, std::string_view to, int layer = 0);
  TransitionBuilder AddAnyStateTransition(std::string_view to, int layer = 0);

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorLayer>& layers() const { return layers_; }
  int ParameterIndex(std::string_view name) const;
  int StateIndex(int layer, std::string_view name) const;

  const AnimatorController& stateMachine() const override { return *this; }
  const std::vector<ClipPtr>& animationClips() const override { return clips_; }
  ClipPtr Resolve(const ClipPtr& clip) const override { return clip; }
  uint64_t version() const override { return version_; }

 private:
  friend class TransitionBuilder;
  AnimatorLayer* Layer(int layer);
  AnimatorState& AppendState(AnimatorLayer& layer, AnimatorState state);
  TransitionBuilder Append(std::vector<AnimatorTransition>& list, int layer, std::string_view to);

  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorLayer> layers_;
  std::vector<ClipPtr> clips_;
  AnimatorState scratch_;  // what a state added to a missing layer is written into
  uint64_t version_ = 1;
};

// The same state machine with some of its clips replaced, for one character or a family of them.
class AnimatorOverrideController final : public RuntimeAnimatorController {
 public:
  explicit AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> base);

  // Plays `replacement` wherever the base plays the clip named `originalName`; nullptr undoes it.
  void SetClip(std::string_view originalName, ClipPtr replacement);
  // The clip played in place of `originalName`: the replacement, or the original.
  ClipPtr GetClip(std::string_view originalName) const;
  const std::shared_ptr<const RuntimeAnimatorController>& base() const { return base_; }

  const AnimatorController& stateMachine() const override { return base_->stateMachine(); }
  const std::vector<ClipPtr>& animationClips() const override;
  ClipPtr Resolve(const ClipPtr& clip) const override;
  uint64_t version() const override { return base_->version() + ownVersion_; }

 private:
  struct Override {
    std::string originalName;
    ClipPtr replacement;
  };
  std::shared_ptr<const RuntimeAnimatorController> base_;
  std::vector<Override> overrides_;
  mutable std::vector<ClipPtr> clips_;
  mutable uint64_t clipsVersion_ = 0;
  uint64_t ownVersion_ = 0;
};

}  // namespace engine
