/*
 * Builds the state machine that animators read, and layers clip replacements over it. Names are
 * turned into indices while building, so parameters, layers and states are referred to by position
 * afterwards. A name or layer that does not exist is logged and yields an inert builder or a
 * throwaway state, which keeps chained calls valid. Structural changes raise version_, which tells
 * an Animator to bind again. The override controller keeps its replacements by clip name and
 * passes each lookup through its base first.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

// An unknown parameter is stored as index -1 rather than dropped: without the condition the
// transition would hold more easily, whereas Animator treats -1 as never holding. A builder
// without a transition ignores the call, as the other setters do.
TransitionBuilder& TransitionBuilder::When(std::string_view parameter, AnimatorConditionMode mode, float threshold) {
  if (transition_ == nullptr) return *this;
  const int index = controller_.ParameterIndex(parameter);
  if (index < 0) {
    Log::Warning(
        "[Animator] a transition's condition reads the parameter \"{}\", which the controller lacks; it never holds",
        parameter);
  }
  transition_->conditions.push_back({index, mode, threshold});
  ++controller_.version_;
  return *this;
}

TransitionBuilder& TransitionBuilder::ExitTime(float normalizedTime) {
  if (transition_ == nullptr) return *this;
  transition_->hasExitTime = true;
  // With 0 as the first argument, std::max also turns NaN into 0.
  transition_->exitTime = std::max(0.0f, normalizedTime);
  return *this;
}

TransitionBuilder& TransitionBuilder::Duration(float seconds) {
  // A duration of 0 makes the animator switch states at once, without a fade.
  if (transition_ != nullptr) transition_->duration = std::max(0.0f, seconds);
  return *this;
}

TransitionBuilder& TransitionBuilder::Offset(float normalizedTime) {
  if (transition_ != nullptr) transition_->offset = normalizedTime;
  return *this;
}

TransitionBuilder& TransitionBuilder::CanTransitionToSelf(bool can) {
  if (transition_ != nullptr) transition_->canTransitionToSelf = can;
  return *this;
}

// Layer 0 exists from the start, so states can be added without a call to AddLayer.
AnimatorController::AnimatorController() { layers_.push_back(AnimatorLayer{"Base Layer", 1.0f, {}, {}, 0}); }

// Parameters are only appended here, since conditions and blend states hold their indices. The new
// count makes an animator already using the controller restart its machine when it next binds.
void AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
  if (ParameterIndex(name) >= 0) {
    Log::Warning("[Animator] the controller already has a parameter \"{}\"; the second is ignored", name);
    return;
  }
  parameters_.push_back({std::move(name), type, defaultValue});
  ++version_;
}

int AnimatorController::AddLayer(std::string name, float defaultWeight) {
  layers_.push_back(AnimatorLayer{std::move(name), std::clamp(defaultWeight, 0.0f, 1.0f), {}, {}, 0});
  ++version_;
  return static_cast<int>(layers_.size()) - 1;
}

AnimatorLayer* AnimatorController::Layer(int layer) {
  if (layer >= 0 && static_cast<size_t>(layer) < layers_.size()) return &layers_[static_cast<size_t>(layer)];
  Log::Warning("[Animator] the controller has no layer {}", layer);
  return nullptr;
}

// Collects the clips animators have to bind, each once even if several states play it; this must
// happen before the state is moved away. The returned reference points into the layer's list, so
// finish with it before adding another state.
AnimatorState& AnimatorController::AppendState(AnimatorLayer& layer, AnimatorState state) {
  for (const AnimatorMotion& motion : state.motions) {
    if (motion.clip && std::find(clips_.begin(), clips_.end(), motion.clip) == clips_.end()) {
      clips_.push_back(motion.clip);
    }
  }
  ++version_;
  layer.states.push_back(std::move(state));
  return layer.states.back();
}

AnimatorState& AnimatorController::AddState(std::string name, ClipPtr clip, int layer) {
  AnimatorLayer* target = Layer(layer);
  // The caller gets a blank state that belongs to no layer, so whatever it sets there has no
  // effect. The next such failure overwrites it.
  if (target == nullptr) return scratch_ = AnimatorState{};
  // The second state is still added, but StateIndex finds the first match, so transitions and Play
  // cannot reach the second by name.
  if (StateIndex(layer, name) >= 0) Log::Warning("[Animator] layer {} already has a state \"{}\"", layer, name);
  AnimatorState state;
  state.name = std::move(name);
  if (clip) state.motions.push_back({std::move(clip), 0.0f});
  return AppendState(*target, std::move(state));
}

// Prepares the motions as the animator's blend search needs them: none without a clip, and
// thresholds rising. Equal thresholds keep the order they were given in. If the parameter is
// missing, its index stays -1 and the first motion plays alone.
AnimatorState& AnimatorController::AddBlendState(std::string name, std::string_view floatParameter,
                                                 std::vector<AnimatorMotion> motions, int layer) {
  AnimatorLayer* target = Layer(layer);
  if (target == nullptr) return scratch_ = AnimatorState{};
  AnimatorState state;
  state.name = std::move(name);
  state.blendParameter = ParameterIndex(floatParameter);
  if (state.blendParameter < 0) {
    Log::Warning("[Animator] blend state \"{}\" reads the parameter \"{}\", which the controller lacks", state.name,
                 floatParameter);
  }
  std::erase_if(motions, [](const AnimatorMotion& motion) { return !motion.clip; });
  std::stable_sort(motions.begin(), motions.end(),
                   [](const AnimatorMotion& a, const AnimatorMotion& b) { return a.threshold < b.threshold; });
  state.motions = std::move(motions);
  return AppendState(*target, std::move(state));
}

// Takes effect when an animator next resets its machine; one that is already playing stays in its
// state.
void AnimatorController::SetDefaultState(std::string_view state, int layer) {
  const int index = StateIndex(layer, state);
  if (index < 0) {
    Log::Warning("[Animator] layer {} has no state \"{}\" to start in", layer, state);
    return;
  }
  layers_[static_cast<size_t>(layer)].defaultState = index;
  ++version_;
}

// Both ends of a transition lie in the same layer, as the destination is looked up there alone.
// The builder points at the last element of the list, and a later transition in that list may move
// it, so complete one chain before starting the next.
TransitionBuilder AnimatorController::Append(std::vector<AnimatorTransition>& list, int layer, std::string_view to) {
  const int destination = StateIndex(layer, to);
  if (destination < 0) {
    Log::Warning("[Animator] a transition leads to the state \"{}\", which layer {} lacks; it is left out", to, layer);
    return TransitionBuilder(*this, nullptr);
  }
  AnimatorTransition transition;
  transition.destination = destination;
  list.push_back(std::move(transition));
  ++version_;
  return TransitionBuilder(*this, &list.back());
}

TransitionBuilder AnimatorController::AddTransition(std::string_view from, std::string_view to, int layer) {
  const int source = StateIndex(layer, from);
  if (source < 0) {
    Log::Warning("[Animator] a transition leaves the state \"{}\", which layer {} lacks; it is left out", from, layer);
    return TransitionBuilder(*this, nullptr);
  }
  // StateIndex has already checked the layer, so both indices are in range.
  return Append(layers_[static_cast<size_t>(layer)].states[static_cast<size_t>(source)].transitions, layer, to);
}

TransitionBuilder AnimatorController::AddAnyStateTransition(std::string_view to, int layer) {
  AnimatorLayer* target = Layer(layer);
  if (target == nullptr) return TransitionBuilder(*this, nullptr);
  return Append(target->anyStateTransitions, layer, to);
}

int AnimatorController::ParameterIndex(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::StateIndex(int layer, std::string_view name) const {
  if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return -1;
  const auto& states = layers_[static_cast<size_t>(layer)].states;
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// --- AnimatorOverrideController ---

namespace {
// One shared, constant controller with a single empty layer: an animator given it plays nothing.
const std::shared_ptr<const RuntimeAnimatorController>& EmptyController() {
  static const std::shared_ptr<const RuntimeAnimatorController> empty = std::make_shared<AnimatorController>();
  return empty;
}
}  // namespace

AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> base)
    : base_(std::move(base)) {
  if (!base_) {
    Log::Error("[Animator] an override controller was made without a controller to override");
    // From here on base_ is never null, and the methods below use it without a test.
    base_ = EmptyController();
  }
}

// Replaces or, with a null replacement, removes the override for a clip name. The old entry is
// erased first, so a name has at most one entry.
void AnimatorOverrideController::SetClip(std::string_view originalName, ClipPtr replacement) {
  const auto& originals = base_->animationClips();
  const bool known = std::any_of(originals.begin(), originals.end(),
                                 [&](const ClipPtr& clip) { return clip->name() == originalName; });
  if (!known) {
    Log::Warning("[Animator] the overridden controller plays no clip named \"{}\"", originalName);
    return;
  }
  std::erase_if(overrides_, [&](const Override& entry) { return entry.originalName == originalName; });
  if (replacement) overrides_.push_back({std::string(originalName), std::move(replacement)});
  ++ownVersion_;
}

ClipPtr AnimatorOverrideController::GetClip(std::string_view originalName) const {
  for (const Override& entry : overrides_) {
    if (entry.originalName == originalName) return entry.replacement;
  }
  for (const ClipPtr& clip : base_->animationClips()) {
    if (clip->name() == originalName) return clip;
  }
  return nullptr;
}

// The base resolves first, so overrides can be stacked. If the base turns "Walk" into a clip named
// "Limp", an override here has to be set for "Limp" to match.
ClipPtr AnimatorOverrideController::Resolve(const ClipPtr& clip) const {
  ClipPtr original = base_->Resolve(clip);
  if (!original) return original;
  for (const Override& entry : overrides_) {
    if (entry.originalName == original->name()) return entry.replacement;
  }
  return original;
}

// Rebuilds the list only when the version has moved since the last call. The reference stays on
// the same vector, whose contents are replaced by the next rebuild.
const std::vector<ClipPtr>& AnimatorOverrideController::animationClips() const {
  if (clipsVersion_ != version()) {
    clips_.clear();
    for (const ClipPtr& clip : base_->animationClips()) clips_.push_back(Resolve(clip));
    clipsVersion_ = version();
  }
  return clips_;
}

}  // namespace engine
