/*
 * Holds the authoring side of a clip. The Add functions find or create the track for a path and
 * put the key into its curve, while events go into one list sorted by time.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

MessageArg AnimationEvent::argument() const {
  if (const int* i = std::get_if<int>(&parameter)) return *i;
  if (const float* f = std::get_if<float>(&parameter)) return *f;
  if (const std::string* s = std::get_if<std::string>(&parameter)) return std::string_view(*s);
  // Reached when the event carries no parameter.
  return {};
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop) {
  if (length_ < 0.0f) {
    Log::Warning("[Animation] clip \"{}\" has a negative length ({}); it counts as 0", name_, length_);
    length_ = 0.0f;
  }
}

// The reference holds only until another track is added, since growing the vector may move its
// elements; the callers use it at once.
BoneTrack& AnimationClip::Bone(std::string_view path) {
  for (BoneTrack& bone : bones_) {
    if (bone.path == path) return bone;
  }
  bones_.push_back(BoneTrack{std::string(path), {}, {}, {}});
  return bones_.back();
}

void AnimationClip::AddPositionKey(std::string_view bonePath, float time, const Vector3& position) {
  Bone(bonePath).position.AddKey(time, position);
}

void AnimationClip::AddRotationKey(std::string_view bonePath, float time, const Quaternion& rotation) {
  // Stored at unit length because the blend between keys weighs the two quaternions directly, and
  // a longer one would pull the result towards itself.
  Bone(bonePath).rotation.AddKey(time, glm::normalize(rotation));
}

void AnimationClip::AddScaleKey(std::string_view bonePath, float time, const Vector3& scale) {
  Bone(bonePath).scale.AddKey(time, scale);
}

void AnimationClip::AddFloatKey(std::string_view path, std::string_view component, std::string_view property,
                                float time, float value) {
  // Path, component and property must all match for a key to join an existing curve.
  for (PropertyTrack& track : properties_) {
    if (track.path == path && track.component == component && track.property == property) {
      track.curve.AddKey(time, value);
      return;
    }
  }
  properties_.push_back(PropertyTrack{std::string(path), std::string(component), std::string(property), {}});
  properties_.back().curve.AddKey(time, value);
}

void AnimationClip::AddEvent(float time, std::string functionName, AnimationEventParameter parameter) {
  // upper_bound finds the place after equal times: with events at 0.2, 0.5 and 1.0, a new one at
  // 0.5 goes in at index 2.
  auto at = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const AnimationEvent& event) { return t < event.time; });
  events_.insert(at, AnimationEvent{time, std::move(functionName), std::move(parameter)});
}

}  // namespace engine
