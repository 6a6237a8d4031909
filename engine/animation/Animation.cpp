/*
 * Plays named clips on an object and blends their poses by weight. Play and CrossFade only set up
 * the states; Evaluate then does the work: it rebinds if the set of clips changed, moves the
 * weight and time of enabled states on, samples them into one pose, stops those that are done and
 * finally sends the gathered events. AddClip and RemoveClip only mark the binding stale, so
 * several changes between two steps cost one rebind.
 */
#include "engine/animation/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// --- Clips ---

void Animation::AddClip(ClipPtr added) {
  if (!added) {
    Log::Warning("[Animation] {}: an empty clip was added; it is ignored", gameObject().name());
    return;
  }
  std::string name = added->name();
  AddClip(std::move(added), std::move(name));
}

void Animation::AddClip(ClipPtr added, std::string name) {
  if (!added) {
    Log::Warning("[Animation] {}: an empty clip was added as \"{}\"; it is ignored", gameObject().name(), name);
    return;
  }
  // The new state is assigned into the old object, so pointers from GetState stay valid. Its time,
  // speed, weight and wrap mode go back to their defaults, and a clip that was playing under this
  // name stops.
  if (AnimationState* existing = Find(name)) {
    *existing = AnimationState(std::move(name), std::move(added));
  } else {
    states_.push_back(std::make_unique<AnimationState>(std::move(name), std::move(added)));
  }
  bindingStale_ = true;
}

void Animation::RemoveClip(std::string_view name) {
  std::erase_if(states_, [name](const auto& state) { return state->name() == name; });
  bindingStale_ = true;
}

AnimationState* Animation::Find(std::string_view name) const {
  for (const auto& state : states_) {
    if (state->name() == name) return state.get();
  }
  return nullptr;
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
  const AnimationState* state = Find(name);
  return state ? state->clip().get() : nullptr;
}

AnimationState* Animation::GetState(std::string_view name) { return Find(name); }

WrapMode Animation::WrapOf(const AnimationState& state) const {
  if (state.wrapMode != WrapMode::Default) return state.wrapMode;
  if (state.clip()->wrapMode != WrapMode::Default) return state.clip()->wrapMode;
  if (wrapMode != WrapMode::Default) return wrapMode;
  return state.clip()->loop() ? WrapMode::Loop : WrapMode::Once;
}

// --- Playing ---

void Animation::Enable(AnimationState& state) {
  // A state already running keeps `fresh_` as it is, so playing it again does not fire the events
  // at its current time twice. `time` is left alone too, so a caller may set it before Play to
  // start elsewhere.
  if (state.enabled_) return;
  state.enabled_ = true;
  state.fresh_ = true;
}

void Animation::StopState(AnimationState& state) {
  state.enabled_ = false;
  state.time = 0.0f;
  state.weight_ = state.targetWeight_ = state.fadeSpeed_ = 0.0f;
  state.fresh_ = true;
}

bool Animation::Play() {
  if (!clip) {
    Log::Warning("[Animation] {}: Play without a default clip", gameObject().name());
    return false;
  }
  // The lookup is by name: a state already added under the default clip's name is played even if
  // it holds another clip.
  if (Find(clip->name()) == nullptr) AddClip(clip);
  return Play(clip->name());
}

bool Animation::Play(std::string_view name) {
  AnimationState* state = Find(name);
  if (state == nullptr) {
    Log::Warning("[Animation] {}: no clip \"{}\" to play", gameObject().name(), name);
    return false;
  }
  for (const auto& other : states_) {
    if (other.get() != state) StopState(*other);
  }
  Enable(*state);
  state->weight_ = state->targetWeight_ = 1.0f;
  state->fadeSpeed_ = 0.0f;
  return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
  AnimationState* state = Find(name);
  if (state == nullptr) {
    Log::Warning("[Animation] {}: no clip \"{}\" to cross-fade to", gameObject().name(), name);
    return;
  }
  // Written as a negation so that NaN also ends up here, along with zero and negative lengths; the
  // divisions below then always have a positive divisor.
  if (!(fadeLength > 0.0f)) {
    Play(name);
    return;
  }
  // Speeds are per full unit of weight, so a state that is only partly in fades out sooner: with a
  // fadeLength of 0.5 the speed is 2 per second, and a weight of 0.4 is gone after 0.2 s.
  for (const auto& other : states_) {
    if (other.get() == state || !other->enabled_) continue;
    other->targetWeight_ = 0.0f;
    other->fadeSpeed_ = 1.0f / fadeLength;
  }
  Enable(*state);
  state->targetWeight_ = 1.0f;
  state->fadeSpeed_ = 1.0f / fadeLength;
}

void Animation::Stop() {
  for (const auto& state : states_) StopState(*state);
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* state = Find(name)) StopState(*state);
}

bool Animation::IsPlaying(std::string_view name) const {
  const AnimationState* state = Find(name);
  return state != nullptr && state->enabled_;
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& state) { return state->enabled_; });
}

void Animation::OnEnable() {
  AnimationPlayer::OnEnable();
  if (playAutomatically && clip) Play();
}

// --- The step ---

void Animation::BindClips() {
  if (pose_.bound()) {
    pose_.BeginPose();  // the rest pose the first binding found stays the rest pose
    pose_.Apply();
  }
  std::vector<ClipPtr> clips;
  clips.reserve(states_.size());
  for (const auto& state : states_) clips.push_back(state->clip());
  pose_.Bind(gameObject(), clips);
  // Sample addresses clips by their place in the list given to Bind, so the indices must follow
  // the same order. Removing the first of three states shifts the others from 1 and 2 to 0 and 1.
  for (size_t i = 0; i < states_.size(); ++i) states_[i]->poseIndex_ = static_cast<int>(i);
  bindingStale_ = false;
}

// Only Once has an end. For a 2 s clip it is reached at time 2 or later when running forwards, and
// at 0 or earlier when running backwards; speed 0 counts as forwards.
bool Animation::ReachedEnd(const AnimationState& state) const {
  if (WrapOf(state) != WrapMode::Once) return false;
  return state.speed >= 0.0f ? state.time >= state.length() : state.time <= 0.0f;
}

void Animation::AdvanceState(AnimationState& state, float deltaTime) {
  // The weight moves towards its target and is clamped there: from 0.5 towards 1 at speed 2, a
  // step of 0.1 s gives 0.7. The absolute value keeps fades going when the delta is negative.
  if (state.fadeSpeed_ > 0.0f) {
    const float change = state.fadeSpeed_ * std::abs(deltaTime);
    state.weight_ = state.weight_ < state.targetWeight_ ? std::min(state.targetWeight_, state.weight_ + change)
                                                        : std::max(state.targetWeight_, state.weight_ - change);
  } else {
    state.weight_ = state.targetWeight_;
  }
  const float step = deltaTime * state.speed;
  // Returning before `fresh_` is cleared keeps events at the start time pending until the first
  // step that moves.
  if (step == 0.0f) return;  // no time passed, nothing fires
  const float before = state.time;
  state.time += step;
  // A state without weight still advances in time, but the events it passes are dropped.
  if (state.weight_ > 0.0f) {
    events_.Collect(state.clip(), WrapOf(state), before, state.time, state.fresh_);
  }
  state.fresh_ = false;
}

void Animation::Evaluate(float deltaTime) {
  if (bindingStale_) BindClips();
  for (const auto& state : states_) {
    if (state->enabled_) AdvanceState(*state, deltaTime);
  }

  bool posed = false;
  pose_.BeginPose();
  pose_.BeginLayer();
  for (const auto& state : states_) {
    if (!state->enabled_ || state->weight_ <= 0.0f) continue;
    pose_.Sample(state->poseIndex_, ClipSampleTime(state->time, state->length(), WrapOf(*state)), state->weight_);
    posed = true;
  }
  pose_.EndLayer(1.0f);
  if (posed) pose_.Apply();

  // Clips that ended or faded out stop once their last pose is shown.
  for (const auto& state : states_) {
    if (!state->enabled_) continue;
    // Both tests are needed: a state that is just starting to fade in may still have weight 0, but
    // its target is 1.
    const bool fadedOut = state->targetWeight_ <= 0.0f && state->weight_ <= 0.0f;
    if (fadedOut || ReachedEnd(*state)) StopState(*state);
  }
  // Sent last, when the loops over `states_` are finished, so an operation that plays, adds or
  // removes clips on this player does not disturb them.
  events_.Dispatch(gameObject());
}

}  // namespace engine
