/*
 * Runs a layered state machine over a shared controller and turns the result into a pose. Evaluate
 * rebinds if the controller's version has moved, steps the layers, samples them into pose_,
 * applies it and then dispatches the events gathered on the way. The controller is only read: what
 * changes during play sits in parameters_ and layers_, which run parallel to the controller's own
 * lists. clipIndex_ links each motion to its bound clip and counts only while boundVersion_
 * matches. Play and CrossFade just rewrite a layer's Playback, so the pose shows them at the next
 * Evaluate.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// --- Controller and binding ---

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController> controller) {
  if (pose_.bound()) {
    pose_.BeginPose();  // hand the channels back at rest before another controller takes them
    pose_.Apply();
  }
  pose_.Clear();
  controller_ = std::move(controller);
  // The next Evaluate compares this with the controller's version and binds when they differ;
  // nothing is bound here.
  boundVersion_ = 0;
  ResetMachine();
}

// Rebuilds parameters_ and layers_ from the defaults in the controller's own order, so one index
// serves both sides. Without a controller both stay empty and lookups by name fail.
void Animator::ResetMachine() {
  parameters_.clear();
  layers_.clear();
  const AnimatorController* controller = machine();
  if (controller == nullptr) return;
  for (const AnimatorParameter& parameter : controller->parameters()) {
    switch (parameter.type) {
      case AnimatorParameterType::Float:
        parameters_.push_back(parameter.defaultValue);
        break;
      case AnimatorParameterType::Int:
        parameters_.push_back(std::round(parameter.defaultValue));
        break;
      default:
        parameters_.push_back(parameter.defaultValue != 0.0f ? 1.0f : 0.0f);
    }
  }
  const auto& layers = controller->layers();
  for (size_t i = 0; i < layers.size(); ++i) {
    LayerPlayback layer;
    // With -1, State returns null, so StepLayer and SampleLayer pass over a layer that has no
    // states.
    layer.current.state = layers[i].states.empty() ? -1 : layers[i].defaultState;
    layer.weight = i == 0 ? 1.0f : layers[i].defaultWeight;
    layers_.push_back(layer);
  }
}

// Looks up the bound clip of every motion once, so that stepping and sampling work with plain
// indices. A changed number of parameters or layers restarts the machine; other changes, such as
// an added state, leave the playing states and their times alone.
void Animator::BindClips() {
  const AnimatorController& controller = controller_->stateMachine();
  if (parameters_.size() != controller.parameters().size() || layers_.size() != controller.layers().size()) {
    ResetMachine();  // the controller gained parameters or layers since it was installed
  }
  if (pose_.bound()) {
    pose_.BeginPose();  // rebinding after a change keeps the rest pose the first binding found
    pose_.Apply();
  }
  pose_.Bind(gameObject(), controller_->animationClips());
  clipIndex_.clear();
  for (const AnimatorLayer& layer : controller.layers()) {
    auto& layerClips = clipIndex_.emplace_back();
    for (const AnimatorState& state : layer.states) {
      auto& stateClips = layerClips.emplace_back();
      for (const AnimatorMotion& motion : state.motions) {
        stateClips.push_back(pose_.IndexOf(controller_->Resolve(motion.clip).get()));
      }
    }
  }
  boundVersion_ = controller_->version();
}

void Animator::Rebind() {
  if (!controller_) return;
  // Cleared first, so that BindClips does not put the old rest pose back before it binds.
  pose_.Clear();
  BindClips();
}

void Animator::OnEnable() {
  AnimationPlayer::OnEnable();
  // The first enable skips the reset, so parameters set or states played before it survive.
  if (everEnabled_ && !keepAnimatorStateOnDisable) ResetMachine();
  everEnabled_ = true;
}

// --- Parameters ---

void Animator::WarnOnce(std::string_view name, std::string_view problem) const {
  // Keyed by name alone: once a name has been reported, a different problem with the same name
  // stays silent.
  if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
  warned_.emplace_back(name);
  Log::Warning("[Animator] {}: {} \"{}\"", gameObject().name(), problem, name);
}

// Turns a name into an index that is valid in both the controller's list and parameters_, or -1
// after a warning. A parameter added to the controller since the last ResetMachine has no value
// slot yet and counts as unknown until BindClips has run.
int Animator::FindParameter(std::string_view name, bool forBool) const {
  const AnimatorController* controller = machine();
  const int index = controller ? controller->ParameterIndex(name) : -1;
  if (index < 0 || static_cast<size_t>(index) >= parameters_.size()) {
    WarnOnce(name, "the controller has no parameter");
    return -1;
  }
  const AnimatorParameterType type = controller->parameters()[static_cast<size_t>(index)].type;
  const bool isBool = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
  if (isBool != forBool) {
    WarnOnce(name, forBool ? "a bool or trigger was set on the number parameter" : "a number was set on the bool");
    return -1;
  }
  return index;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (const int i = FindParameter(name, true); i >= 0) parameters_[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}

void Animator::SetTrigger(std::string_view name) { SetBool(name, true); }
void Animator::ResetTrigger(std::string_view name) { SetBool(name, false); }

void Animator::SetFloat(std::string_view name, float value) {
  const int i = FindParameter(name, false);
  if (i < 0) return;
  const bool isInt = machine()->parameters()[static_cast<size_t>(i)].type == AnimatorParameterType::Int;
  // Ints are stored rounded, 2.5 as 3, so that the Equals and NotEqual conditions can compare them
  // exactly with whole thresholds.
  parameters_[static_cast<size_t>(i)] = isInt ? std::round(value) : value;
}

void Animator::SetInteger(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }

bool Animator::GetBool(std::string_view name) const {
  const int i = FindParameter(name, true);
  return i >= 0 && parameters_[static_cast<size_t>(i)] != 0.0f;
}

float Animator::GetFloat(std::string_view name) const {
  const int i = FindParameter(name, false);
  return i >= 0 ? parameters_[static_cast<size_t>(i)] : 0.0f;
}

int Animator::GetInteger(std::string_view name) const { return static_cast<int>(std::lround(GetFloat(name))); }

// --- Layers and states ---

const AnimatorState* Animator::State(int layer, int state) const {
  // Null stands for no controller or an index out of range, including the -1 of an empty layer;
  // callers use it as their test for whether anything plays.
  const AnimatorController* controller = machine();
  if (controller == nullptr || layer < 0 || static_cast<size_t>(layer) >= controller->layers().size()) return nullptr;
  const auto& states = controller->layers()[static_cast<size_t>(layer)].states;
  if (state < 0 || static_cast<size_t>(state) >= states.size()) return nullptr;
  return &states[static_cast<size_t>(state)];
}

// A negative layer searches from layer 0 up; any other searches that layer alone. With two layers,
// asking for layer 2 gives the range 2 to min(3, 2), which is empty, so the result is -1. The
// smaller of the two layer counts is the limit because the result also indexes layers_.
int Animator::FindLayerOf(std::string_view state, int layer, int& stateIndex) const {
  const AnimatorController* controller = machine();
  if (controller == nullptr) return -1;
  const int layers = static_cast<int>(std::min(layers_.size(), controller->layers().size()));
  for (int l = layer < 0 ? 0 : layer; l < (layer < 0 ? layers : std::min(layer + 1, layers)); ++l) {
    stateIndex = controller->StateIndex(l, state);
    if (stateIndex >= 0) return l;
  }
  return -1;
}

int Animator::GetLayerIndex(std::string_view name) const {
  const AnimatorController* controller = machine();
  if (controller == nullptr) return -1;
  const auto& layers = controller->layers();
  for (size_t i = 0; i < layers.size(); ++i) {
    if (layers[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return 0.0f;
  // The base layer counts as fully weighted whatever SetLayerWeight stored for it.
  return layer == 0 ? 1.0f : layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) {
    Log::Warning("[Animator] {}: no layer {} to weight", gameObject().name(), layer);
    return;
  }
  layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// The pointer leads into layers_, so it must not be kept across a ResetMachine, which clears that
// vector.
Animator::LayerPlayback* Animator::PlaybackOf(std::string_view state, int layer, std::string_view action,
                                              int& stateIndex) {
  const int found = FindLayerOf(state, layer, stateIndex);
  if (found < 0) {
    Log::Warning("[Animator] {}: no state \"{}\" to {}", gameObject().name(), state, action);
    return nullptr;
  }
  return &layers_[static_cast<size_t>(found)];
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  int stateIndex = -1;
  LayerPlayback* playback = PlaybackOf(state, layer, "play", stateIndex);
  if (playback == nullptr) return;
  if (normalizedTime == kKeepTime) {
    // Only a settled state is kept. During a fade, playing the state being faded from ends the
    // fade and starts that state again at 0.
    if (!playback->inTransition && playback->current.state == stateIndex) return;
    normalizedTime = 0.0f;
  }
  // Advance only adds to the time, so a NaN let in here would never leave it.
  if (std::isnan(normalizedTime)) normalizedTime = 0.0f;
  playback->current = Playback{stateIndex, normalizedTime, true};
  playback->inTransition = false;
}

void Animator::CrossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
  int stateIndex = -1;
  LayerPlayback* playback = PlaybackOf(state, layer, "cross-fade to", stateIndex);
  if (playback == nullptr) return;
  if (playback->inTransition && playback->next.state == stateIndex) return;  // already fading to it
  if (normalizedTime == kKeepTime) {
    if (playback->current.state == stateIndex) return;
    normalizedTime = 0.0f;
  }
  if (std::isnan(normalizedTime)) normalizedTime = 0.0f;
  StartCrossFade(*playback, stateIndex, seconds, normalizedTime);
}

// Sets up the fade for both CrossFade and the controller's transitions. A duration that is zero,
// negative or NaN switches at once, so inTransition is set only with a duration above 0, and
// SampleLayer can divide by it. When a 0.4 s fade is interrupted at 0.3 s, the incoming state has
// weight 0.75 and becomes the one faded from; at 0.1 s the older state stays and the incoming one
// is dropped.
void Animator::StartCrossFade(LayerPlayback& playback, int state, float seconds, float normalizedTime) {
  if (!(seconds > 0.0f)) {
    playback.current = Playback{state, normalizedTime, true};
    playback.inTransition = false;
    return;
  }
  // A fade interrupted by another goes on from whichever of its two states shows more.
  if (playback.inTransition && playback.elapsed >= 0.5f * playback.duration) playback.current = playback.next;
  playback.next = Playback{state, normalizedTime, true};
  playback.inTransition = true;
  playback.elapsed = 0.0f;
  playback.duration = seconds;
}

// --- Motions ---

Animator::Blend Animator::BlendOf(const AnimatorState& state) const {
  // Finds the two neighbouring motions whose thresholds enclose the parameter's value. The motions
  // must be sorted by rising threshold, as AddBlendState leaves them. The empty result plays the
  // first motion alone; it serves states without a blend, values at or below the lowest threshold,
  // and NaN.
  const auto& motions = state.motions;
  if (state.blendParameter < 0 || motions.size() < 2 ||
      static_cast<size_t>(state.blendParameter) >= parameters_.size()) {
    return {};
  }
  const float value = parameters_[static_cast<size_t>(state.blendParameter)];
  if (!(value > motions.front().threshold)) return {};
  if (value >= motions.back().threshold) return {motions.size() - 1, 0.0f};
  // With thresholds 0, 2 and 6 and the value 3, first stops at 1 and the amount is (3 - 2) / 4 =
  // 0.25, so the motions weigh 0, 0.75 and 0.25. The loop ends inside the list because the value
  // is below the last threshold here.
  size_t first = 0;
  while (motions[first + 1].threshold <= value) ++first;
  const float span = motions[first + 1].threshold - motions[first].threshold;
  return {first, span > 0.0f ? (value - motions[first].threshold) / span : 0.0f};
}

float Animator::MotionWeight(const Blend& blend, size_t motion) {
  if (motion == blend.first) return 1.0f - blend.amount;
  if (motion == blend.first + 1) return blend.amount;
  return 0.0f;
}

// Answers -1 as soon as the controller's version differs from the bound one, since states or
// motions may have changed and the stored indices could then name the wrong clip.
int Animator::ClipIndex(int layer, int state, size_t motion) const {
  if (!controller_ || boundVersion_ != controller_->version()) return -1;
  if (layer < 0 || static_cast<size_t>(layer) >= clipIndex_.size()) return -1;
  const auto& layerClips = clipIndex_[static_cast<size_t>(layer)];
  if (state < 0 || static_cast<size_t>(state) >= layerClips.size()) return -1;
  const auto& stateClips = layerClips[static_cast<size_t>(state)];
  return motion < stateClips.size() ? stateClips[motion] : -1;
}

ClipPtr Animator::MotionClip(int layer, int state, size_t motion) const {
  const int index = ClipIndex(layer, state, motion);
  if (index >= 0) return pose_.clip(index);
  // Before the first binding the controller names the clip itself.
  const AnimatorState* definition = State(layer, state);
  if (definition == nullptr || motion >= definition->motions.size()) return nullptr;
  return controller_->Resolve(definition->motions[motion].clip);
}

float Animator::StateLength(int layer, int state) const {
  const AnimatorState* definition = State(layer, state);
  if (definition == nullptr) return 1.0f;
  const Blend blend = BlendOf(*definition);
  float length = 0.0f;
  for (size_t m = 0; m < definition->motions.size(); ++m) {
    const float weight = MotionWeight(blend, m);
    if (weight <= 0.0f) continue;
    if (const ClipPtr clip = MotionClip(layer, state, m)) length += weight * clip->length();
  }
  return length > 0.0f ? length : 1.0f;  // a state without a timed motion keeps time in seconds
}

// In a blend the first motion decides for the whole state. Without a clip there the state does not
// loop.
bool Animator::StateLoops(int layer, int state) const {
  const ClipPtr clip = MotionClip(layer, state, 0);
  return clip && clip->loop();
}

// --- The step ---

void Animator::Evaluate(float deltaTime) {
  if (!controller_) return;
  // Must come before stepping: with a stale version ClipIndex gives -1, and the layers would
  // neither collect events nor sample clips.
  if (boundVersion_ != controller_->version()) BindClips();
  const float step = deltaTime * speed;
  for (int layer = 0; layer < layerCount(); ++layer) StepLayer(layer, step);
  pose_.BeginPose();
  for (int layer = 0; layer < layerCount(); ++layer) SampleLayer(layer);
  pose_.Apply();
  // Dispatched last, when stepping and sampling are over, so a handler that calls Play or sets a
  // parameter affects the next step and not the one in progress.
  events_.Dispatch(gameObject());
}

// Advances the layer's states, completes a fade that has run its time, then starts at most one
// transition. A zero step still tests the transitions, so one whose conditions already hold can
// start on it.
void Animator::StepLayer(int layer, float deltaTime) {
  LayerPlayback& playback = layers_[static_cast<size_t>(layer)];
  if (State(layer, playback.current.state) == nullptr) return;
  float before = playback.current.time;
  const float nextBefore = playback.next.time;
  Advance(layer, playback.current, deltaTime);
  if (playback.inTransition) {
    Advance(layer, playback.next, deltaTime);
    // The absolute value lets a fade finish even when a negative speed plays the states backwards.
    playback.elapsed += std::abs(deltaTime);
    if (playback.elapsed >= playback.duration) {
      playback.current = playback.next;
      playback.inTransition = false;
      // The exit-time test needs the earlier time of the state that is now current, not of the one
      // just dropped.
      before = nextBefore;
    }
  }
  const AnimatorLayer& definition = machine()->layers()[static_cast<size_t>(layer)];
  if (TryTransitions(layer, definition.anyStateTransitions, true, before)) return;
  // Any-state transitions may interrupt a running fade; the state's own have to wait until it
  // ends.
  if (playback.inTransition) return;
  TryTransitions(layer, State(layer, playback.current.state)->transitions, false, before);
}

// Moves one state's time by the step divided by its length, so 0.25 s in a 1.25 s state adds 0.2,
// and queues the events its audible motions passed.
void Animator::Advance(int layer, Playback& playback, float deltaTime) {
  const AnimatorState* state = State(layer, playback.state);
  if (state == nullptr) return;
  const float step = deltaTime * state->speed;
  const float before = playback.time;
  playback.time += step / StateLength(layer, playback.state);
  if (step == 0.0f) return;  // no time passed, nothing fires
  const bool includeFrom = playback.fresh;
  // Cleared even if the layer has no weight, so events at the start time are not delivered late
  // once the layer is faded in.
  playback.fresh = false;
  if (GetLayerWeight(layer) <= 0.0f) return;
  const Blend blend = BlendOf(*state);
  for (size_t m = 0; m < state->motions.size(); ++m) {
    const int index = ClipIndex(layer, playback.state, m);
    if (index < 0 || MotionWeight(blend, m) <= 0.0f) continue;
    const ClipPtr& clip = pose_.clip(index);
    const float length = clip->length();
    // Each clip gets the range in its own seconds, still counting over loops: from 0.9 to 1.1 in a
    // 2 s clip is 1.8 to 2.2.
    events_.Collect(clip, clip->loop() ? WrapMode::Loop : WrapMode::Once, before * length, playback.time * length,
                    includeFrom);
  }
}

// All conditions must hold, and an empty list holds. A parameter index of -1, as When stores for
// an unknown name, makes the transition impossible.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
  for (const AnimatorCondition& condition : transition.conditions) {
    if (condition.parameter < 0 || static_cast<size_t>(condition.parameter) >= parameters_.size()) return false;
    const float value = parameters_[static_cast<size_t>(condition.parameter)];
    bool holds = false;
    switch (condition.mode) {
      case AnimatorConditionMode::If:
        holds = value != 0.0f;
        break;
      case AnimatorConditionMode::IfNot:
        holds = value == 0.0f;
        break;
      case AnimatorConditionMode::Greater:
        holds = value > condition.threshold;
        break;
      case AnimatorConditionMode::Less:
        holds = value < condition.threshold;
        break;
      case AnimatorConditionMode::Equals:
        holds = value == condition.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        holds = value != condition.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// A looping state with an exit time below 1 passes it once per cycle. With exit time 0.75, a step
// from 1.7 to 1.8 gives floor(1.05) + 0.75 = 1.75, which was crossed; the next step, from 1.8 to
// 1.9, gives 1.75 again and fails. In the other cases the test stays true once the time is
// reached, so the transition can still wait for its conditions.
bool Animator::ExitTimeReached(const AnimatorTransition& transition, int layer, const Playback& playback,
                               float before) const {
  const float now = playback.time;
  if (StateLoops(layer, playback.state) && transition.exitTime < 1.0f) {
    // Once per loop: the step crossed loop k + exit time for some k.
    const float crossing = std::floor(now - transition.exitTime) + transition.exitTime;
    return crossing > before && crossing <= now;
  }
  return now >= transition.exitTime;
}

// List order is priority: the first transition that passes starts and the rest are not looked at.
bool Animator::TryTransitions(int layer, const std::vector<AnimatorTransition>& transitions, bool anyState,
                              float before) {
  LayerPlayback& playback = layers_[static_cast<size_t>(layer)];
  for (const AnimatorTransition& transition : transitions) {
    const int playing = playback.inTransition ? playback.next.state : playback.current.state;
    // During a fade the state faded to counts as playing. Otherwise an any-state transition on a
    // bool that stays set would start itself again on every step.
    if (anyState && transition.destination == playing && !transition.canTransitionToSelf) continue;
    if (!transition.hasExitTime && transition.conditions.empty()) continue;  // would fire every frame
    if (transition.hasExitTime && !ExitTimeReached(transition, layer, playback.current, before)) continue;
    if (!ConditionsHold(transition)) continue;
    StartTransition(layer, transition);
    return true;
  }
  return false;
}

// Relies on ConditionsHold having passed, which proves the parameter indices valid. Layers step in
// order, so a trigger used up by layer 0 is already reset when layer 1 tests it in the same
// Evaluate.
void Animator::StartTransition(int layer, const AnimatorTransition& transition) {
  const auto& parameters = machine()->parameters();
  for (const AnimatorCondition& condition : transition.conditions) {
    if (parameters[static_cast<size_t>(condition.parameter)].type == AnimatorParameterType::Trigger) {
      parameters_[static_cast<size_t>(condition.parameter)] = 0.0f;  // a trigger is used up by the transition it starts
    }
  }
  StartCrossFade(layers_[static_cast<size_t>(layer)], transition.destination, transition.duration, transition.offset);
}

// --- The pose ---

void Animator::SampleLayer(int layer) {
  const LayerPlayback& playback = layers_[static_cast<size_t>(layer)];
  if (State(layer, playback.current.state) == nullptr) return;
  pose_.BeginLayer();
  // At 0.1 s of a 0.4 s fade this is 0.25, so the current state is sampled at 0.75 and the next at
  // 0.25.
  const float fade = playback.inTransition ? std::clamp(playback.elapsed / playback.duration, 0.0f, 1.0f) : 0.0f;
  SamplePlayback(layer, playback.current, 1.0f - fade);
  if (playback.inTransition) SamplePlayback(layer, playback.next, fade);
  pose_.EndLayer(GetLayerWeight(layer));
}

// Multiplies the fade weight by the blend weight: 0.25 of a fade times 0.75 of a blend samples the
// motion at 0.1875. Motions without weight or without a bound clip are left out.
void Animator::SamplePlayback(int layer, const Playback& playback, float weight) {
  const AnimatorState* state = State(layer, playback.state);
  if (state == nullptr) return;
  const Blend blend = BlendOf(*state);
  for (size_t m = 0; m < state->motions.size(); ++m) {
    const float motionWeight = weight * MotionWeight(blend, m);
    const int index = ClipIndex(layer, playback.state, m);
    if (index < 0 || motionWeight <= 0.0f) continue;
    const AnimationClip& clip = *pose_.clip(index);
    const WrapMode wrap = clip.loop() ? WrapMode::Loop : WrapMode::Once;
    pose_.Sample(index, ClipSampleTime(playback.time * clip.length(), clip.length(), wrap), motionWeight);
  }
}

// --- State info ---

AnimatorStateInfo Animator::InfoOf(int layer, const Playback& playback) const {
  // The name is a view into the controller's state, so the info should not outlive changes to that
  // controller.
  const AnimatorState* state = State(layer, playback.state);
  if (state == nullptr) return {};
  AnimatorStateInfo info;
  info.name = state->name;
  info.normalizedTime = playback.time;
  info.speed = state->speed;
  const float speedMagnitude = std::abs(state->speed);
  // A 2 s cycle at speed -0.5 reports 4 s. A state with speed 0 reports its unscaled length, which
  // avoids a division by zero.
  info.length = StateLength(layer, playback.state) / (speedMagnitude > 0.0f ? speedMagnitude : 1.0f);
  info.loop = StateLoops(layer, playback.state);
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return {};
  return InfoOf(layer, layers_[static_cast<size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  // This also checks the layer's range, so the index below needs no test of its own.
  if (!IsInTransition(layer)) return {};
  return InfoOf(layer, layers_[static_cast<size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && static_cast<size_t>(layer) < layers_.size() && layers_[static_cast<size_t>(layer)].inTransition;
}

}  // namespace engine
