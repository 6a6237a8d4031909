#pragma once
// The state-machine animator: plays a shared controller (or a per-instance override of it) on the
// bones and exposed properties below its object, driven by named parameters.
//
// Rules it keeps:
// - Each frame, after late update, every layer advances its state (and, during a cross-fade, the
//   state it fades to) by the frame's game time × speed, then takes the first transition that holds:
//   any-state transitions first, then the current state's, in the order they were added. A trigger is
//   consumed when a transition that reads it starts; otherwise it stays set.
// - Play and CrossFade take effect at once; the frame's step then advances from there. CrossFade's
//   duration is in seconds. Evaluate(0) applies the current pose at once without passing any time.
// - While a cross-fade runs the current state is the one faded from; GetNextAnimatorStateInfo tells
//   the one faded to.
// - Every channel a controller's clips animate belongs to the animator: where no playing clip drives
//   it, it holds the value it had when the animator was bound.
// - Switching the object off and on restarts the machine from its default states and parameter
//   defaults, unless keepAnimatorStateOnDisable is set.

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipEvents.h"
#include "engine/animation/PoseBinding.h"

namespace engine {

struct AnimatorStateInfo {
  std::string_view name;        // empty when no state plays
  float normalizedTime = 0.0f;  // 0 at the start, 1 at the end of the first cycle, counting on over loops
  float length = 0.0f;          // seconds of one cycle at the state's own speed
  float speed = 1.0f;
  bool loop = false;
  bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

class Animator final : public AnimationPlayer {
 public:
  // Play and CrossFade with this time keep a state that is already playing where it is; any other
  // state starts from its beginning.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  float speed = 1.0f;  // multiplies the game time of every step
  bool keepAnimatorStateOnDisable = false;

  const std::shared_ptr<const RuntimeAnimatorController>& runtimeAnimatorController() const { return controller_; }
  // Installs a controller or an override; the machine starts from its defaults.
  void SetRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController> controller);

  // Parameters. An unknown name, or a number given to a bool, is logged once per name and ignored;
  // a bool and a trigger accept each other's calls (SetBool(trigger, false) resets it).
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;

  // Jumps to `state` (layer -1: the first layer that has it) at `normalizedTime`.
  void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
  // Cross-fades from the current pose to `state` over `seconds`; the state starts at `normalizedTime`
  // (from its beginning by default, even when it is the state playing now). A call while a fade to
  // `state` already runs changes nothing.
  void CrossFade(std::string_view state, float seconds, int layer = -1, float normalizedTime = 0.0f);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }
  int GetLayerIndex(std::string_view name) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  void Evaluate(float deltaTime) override;
  // Binds the clips again; the pose found now becomes the rest pose.
  void Rebind();

  void OnEnable() override;

 private:
  struct Playback {
    int state = -1;
    float time = 0.0f;  // normalised, counting on over loops
    bool fresh = true;  // its events at `time` have not fired yet
  };
  struct LayerPlayback {
    Playback current;
    Playback next;
    bool inTransition = false;
    float elapsed = 0.0f;
    float duration = 0.0f;
    float weight = 1.0f;
  };
  struct Blend {
    size_t first = 0;  // the motion playing with 1 - amount
    float amount = 0.0f;
  };

  const AnimatorController* machine() const { return controller_ ? &controller_->stateMachine() : nullptr; }
  const AnimatorState* State(int layer, int state) const;
  void BindClips();
  void ResetMachine();
  int FindParameter(std::string_view name, bool forBool) const;
  int FindLayerOf(std::string_view state, int layer, int& stateIndex) const;
  LayerPlayback* PlaybackOf(std::string_view state, int layer, std::string_view action, int& stateIndex);

  Blend BlendOf(const AnimatorState& state) const;
  static float MotionWeight(const Blend& blend, size_t motion);
  int ClipIndex(int layer, int state, size_t motion) const;
  ClipPtr MotionClip(int layer, int state, size_t motion) const;
  float StateLength(int layer, int state) const;
  bool StateLoops(int layer, int state) const;

  void StepLayer(int layer, float deltaTime);
  void Advance(int layer, Playback& playback, float deltaTime);
  bool ConditionsHold(const AnimatorTransition& transition) const;
  bool ExitTimeReached(const AnimatorTransition& transition, int layer, const Playback& playback, float before) const;
  bool TryTransitions(int layer, const std::vector<AnimatorTransition>& transitions, bool anyState, float before);
  void StartTransition(int layer, const AnimatorTransition& transition);
  void StartCrossFade(LayerPlayback& playback, int state, float seconds, float normalizedTime);
  void SampleLayer(int layer);
  void SamplePlayback(int layer, const Playback& playback, float weight);
  AnimatorStateInfo InfoOf(int layer, const Playback& playback) const;
  void WarnOnce(std::string_view name, std::string_view problem) const;

  std::shared_ptr<const RuntimeAnimatorController> controller_;
  uint64_t boundVersion_ = 0;
  PoseBinding pose_;
  // For each layer, state and motion: the bound clip it plays (overrides applied), or -1.
  std::vector<std::vector<std::vector<int>>> clipIndex_;
  std::vector<float> parameters_;  // bools and triggers as 0 or 1, ints as whole numbers
  std::vector<LayerPlayback> layers_;
  ClipEventQueue events_;
  mutable std::vector<std::string> warned_;
  bool everEnabled_ = false;
};

}  // namespace engine
