#pragma once
// A named, procedural animation clip: keyed local poses of bones below the animated object, keyed
// floats of properties its components expose (AnimatableProperties.h), and events that call an
// operation by name at given times.
//
// Times are seconds from the clip's start. Bones and components are found by a path of names below
// the animated object, or by a single name at any depth ("" is the object itself). Between two keys a value is
// interpolated linearly (rotations along the shorter arc); before the first key and after the last the end keys hold.
// A clip is built once by content and then shared, read-only, by every player that plays it.

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Messages.h"

namespace engine {

// How the clip player continues past a clip's end. Default defers to the next in line: the player's
// state of the clip, the clip, the player, then the clip's loop flag (Loop or Once).
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

template <class V>
struct Keyframe {
  float time = 0.0f;  // seconds from the clip's start
  V value{};
};

// A value keyed over time; keys stay sorted by time, and a key at an existing time replaces it.
template <class V>
class Curve {
 public:
  void AddKey(float time, const V& value);
  bool empty() const { return keys_.empty(); }
  const std::vector<Keyframe<V>>& keys() const { return keys_; }
  V Evaluate(float time) const;

 private:
  std::vector<Keyframe<V>> keys_;
};

struct BoneTrack {
  std::string path;  // below the animated object; "" is the object itself
  Curve<Vector3> position;
  Curve<Quaternion> rotation;
  Curve<Vector3> scale;
};

struct PropertyTrack {
  std::string path;       // the object carrying the component; "" is the animated object
  std::string component;  // the name the component's area exposed it under, e.g. "CanvasGroup"
  std::string property;   // e.g. "alpha"
  Curve<float> curve;
};

// The optional argument an event passes to the operation it calls.
using AnimationEventParameter = std::variant<std::monostate, int, float, std::string>;

struct AnimationEvent {
  float time = 0.0f;         // seconds from the clip's start
  std::string functionName;  // the message sent to the animated object
  AnimationEventParameter parameter;

  MessageArg argument() const;
};

class AnimationClip {
 public:
  // `length` in seconds (negative counts as 0); `loop` makes state-machine states and the clip player
  // (under WrapMode::Default) start over at the end.
  AnimationClip(std::string name, float length, bool loop = false);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool loop() const { return loop_; }
  // What the clip player does at the end, unless the player's state says otherwise.
  WrapMode wrapMode = WrapMode::Default;

  // Authoring. Rotations as Euler degrees use the engine's convention (Z, then X, then Y).
  void AddPositionKey(std::string_view bonePath, float time, const Vector3& position);
  void AddRotationKey(std::string_view bonePath, float time, const Quaternion& rotation);
  void AddRotationKey(std::string_view bonePath, float time, const Vector3& eulerDegrees) {
    AddRotationKey(bonePath, time, QuaternionFromEuler(eulerDegrees));
  }
  void AddScaleKey(std::string_view bonePath, float time, const Vector3& scale);
  void AddFloatKey(std::string_view path, std::string_view component, std::string_view property, float time,
                   float value);
  // Events stay sorted by time; several may share one time and then fire in the order added.
  void AddEvent(float time, std::string functionName, AnimationEventParameter parameter = {});

  const std::vector<BoneTrack>& bones() const { return bones_; }
  const std::vector<PropertyTrack>& properties() const { return properties_; }
  const std::vector<AnimationEvent>& events() const { return events_; }

 private:
  BoneTrack& Bone(std::string_view path);

  std::string name_;
  float length_;
  bool loop_;
  std::vector<BoneTrack> bones_;
  std::vector<PropertyTrack> properties_;
  std::vector<AnimationEvent> events_;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

// --- Curve ---

namespace detail {
inline float Interpolate(float a, float b, float t) { return a + (b - a) * t; }
inline Vector3 Interpolate(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
// Normalised linear interpolation along the shorter arc: keys sit close together, so it reads as a
// spherical one at a fraction of the cost.
inline Quaternion Interpolate(const Quaternion& a, const Quaternion& b, float t) {
  const Quaternion to = glm::dot(a, b) < 0.0f ? -b : b;
  return glm::normalize(a * (1.0f - t) + to * t);
}
}  // namespace detail

template <class V>
void Curve<V>::AddKey(float time, const V& value) {
  auto at = keys_.begin();
  while (at != keys_.end() && at->time < time) ++at;
  if (at != keys_.end() && at->time == time) {
    at->value = value;
    return;
  }
  keys_.insert(at, Keyframe<V>{time, value});
}

template <class V>
V Curve<V>::Evaluate(float time) const {
  if (keys_.empty()) return V{};
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  size_t next = 1;
  while (keys_[next].time < time) ++next;
  const Keyframe<V>& a = keys_[next - 1];
  const Keyframe<V>& b = keys_[next];
  return detail::Interpolate(a.value, b.value, (time - a.time) / (b.time - a.time));
}

}  // namespace engine
