/*
 * Blends sampled clips into one pose and writes it to the bones and component properties they
 * animate. Bind turns each track into a slot number, so sampling needs no name lookups. A frame
 * then runs BeginPose, for each layer BeginLayer, its Sample calls and EndLayer, and at last
 * Apply. Within a layer the channels gather weighted sums; `below` carries the result from one
 * layer to the next and is what Apply writes.
 */
#include "engine/animation/PoseBinding.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// All direct children are compared before any subtree is entered. The subtrees are then searched
// one after another, so a match deep under the first child is returned ahead of a shallower one
// under the second.
Transform* FindByName(const Transform& parent, std::string_view name) {
  for (Transform* child : parent.children()) {
    if (child->gameObject().name() == name) return child;
  }
  for (Transform* child : parent.children()) {
    if (Transform* found = FindByName(*child, name)) return found;
  }
  return nullptr;
}

// A path of names below the root; a single name that is no direct child is looked for at any depth
// (nearest first), so a clip of a named skeleton may key "Head" wherever the head hangs.
Transform* FindBelow(GameObject& root, std::string_view path) {
  if (path.empty()) return &root.transform();
  if (Transform* found = root.transform().Find(path)) return found;
  return path.find('/') == std::string_view::npos ? FindByName(root.transform(), path) : nullptr;
}

Vector4 AsVector(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
// The Quaternion constructor takes w first, while the vector holds it last. A weighted sum of unit
// quaternions is generally not of unit length, hence the normalising.
Quaternion AsQuaternion(const Vector4& v) { return glm::normalize(Quaternion(v.w, v.x, v.y, v.z)); }

}  // namespace

void PoseBinding::Clear() {
  clips_.clear();
  boneSlots_.clear();
  propertySlots_.clear();
  bones_.clear();
  properties_.clear();
  bound_ = false;
}

// Null clips are left out, so a clip's index here can differ from its position in `clips`; IndexOf
// gives the right one. Clear writes nothing back to the object, so binding again takes whatever
// values stand at that moment as the rest pose.
void PoseBinding::Bind(GameObject& root, const std::vector<ClipPtr>& clips) {
  Clear();
  for (const ClipPtr& clip : clips) {
    if (!clip) continue;
    // The offsets must be taken before this clip's tracks are added. Unresolved tracks still add a
    // -1 entry, which keeps track i at firstBone + i: after a clip with three bone tracks, the
    // next one starts at 3.
    clips_.push_back({clip, static_cast<uint32_t>(boneSlots_.size()), static_cast<uint32_t>(propertySlots_.size())});
    for (const BoneTrack& track : clip->bones()) boneSlots_.push_back(BoneSlot(root, *clip, track));
    for (const PropertyTrack& track : clip->properties()) propertySlots_.push_back(PropertySlot(root, *clip, track));
  }
  bound_ = true;
}

int PoseBinding::BoneSlot(GameObject& root, const AnimationClip& clip, const BoneTrack& track) {
  Transform* bone = FindBelow(root, track.path);
  if (bone == nullptr) {
    Log::Warning("[Animation] {}: clip \"{}\" animates \"{}\", which is not below it", root.name(), clip.name(),
                 track.path);
    return -1;
  }
  // Clips that animate the same bone share one channel, so their weights add up there and the rest
  // values are read only once.
  size_t slot = 0;
  while (slot < bones_.size() && bones_[slot].bone.get() != &bone->gameObject()) ++slot;
  if (slot == bones_.size()) {
    BoneChannel channel;
    channel.bone = &bone->gameObject();
    channel.position.rest = bone->localPosition();
    channel.rotation.rest = bone->localRotation();
    channel.scale.rest = bone->localScale();
    bones_.push_back(channel);
  }
  BoneChannel& channel = bones_[slot];
  // The flags gather over all clips: a part of the transform that no bound clip has keys for stays
  // unanimated, and Apply leaves it to whatever else moves it.
  channel.position.animated = channel.position.animated || !track.position.empty();
  channel.rotation.animated = channel.rotation.animated || !track.rotation.empty();
  channel.scale.animated = channel.scale.animated || !track.scale.empty();
  return static_cast<int>(slot);
}

int PoseBinding::PropertySlot(GameObject& root, const AnimationClip& clip, const PropertyTrack& track) {
  const AnimatableProperty* property = AnimatableProperties::Find(track.component, track.property);
  if (property == nullptr) {
    Log::Warning("[Animation] {}: clip \"{}\" animates \"{}.{}\", which no component exposes", root.name(), clip.name(),
                 track.component, track.property);
    return -1;
  }
  Transform* holder = FindBelow(root, track.path);
  Component* target = holder ? property->find(holder->gameObject()) : nullptr;
  if (target == nullptr) {
    Log::Warning("[Animation] {}: clip \"{}\" animates \"{}.{}\" on \"{}\", which has no such component", root.name(),
                 clip.name(), track.component, track.property, track.path);
    return -1;
  }
  size_t slot = 0;
  // Both must match, since one component can have several animated properties and one property can
  // be animated on several components.
  while (slot < properties_.size() &&
         (properties_[slot].target.get() != target || properties_[slot].property != property)) {
    ++slot;
  }
  if (slot == properties_.size()) {
    PropertyChannel channel;
    channel.target = target;
    channel.property = property;
    channel.rest = property->get(*target);
    properties_.push_back(channel);
  }
  return static_cast<int>(slot);
}

// Compares clip pointers, not names; a clip bound twice yields its first index.
int PoseBinding::IndexOf(const AnimationClip* clip) const {
  for (size_t i = 0; i < clips_.size(); ++i) {
    if (clips_[i].clip.get() == clip) return static_cast<int>(i);
  }
  return -1;
}

// Starting again from the rest values keeps the previous frame's pose from leaking into this one.
void PoseBinding::BeginPose() {
  for (BoneChannel& channel : bones_) {
    channel.position.below = channel.position.rest;
    channel.rotation.below = channel.rotation.rest;
    channel.scale.below = channel.scale.rest;
  }
  for (PropertyChannel& channel : properties_) channel.below = channel.rest;
}

// Only the sums and weights are reset; `below` must survive, as it holds the result of the layers
// already composed.
void PoseBinding::BeginLayer() {
  for (BoneChannel& channel : bones_) {
    channel.position.sum = channel.scale.sum = Vector3{0.0f};
    channel.rotation.sum = Vector4{0.0f};
    channel.position.weight = channel.rotation.weight = channel.scale.weight = 0.0f;
  }
  for (PropertyChannel& channel : properties_) channel.sum = channel.weight = 0.0f;
}

void PoseBinding::Sample(int index, float time, float weight) {
  // The -1 that IndexOf returns for an unbound clip is accepted here and adds nothing.
  if (index < 0 || static_cast<size_t>(index) >= clips_.size() || weight <= 0.0f) return;
  const BoundClip& bound = clips_[static_cast<size_t>(index)];
  const auto& boneTracks = bound.clip->bones();
  for (size_t i = 0; i < boneTracks.size(); ++i) {
    const int slot = boneSlots_[bound.firstBone + i];
    if (slot < 0) continue;
    const BoneTrack& track = boneTracks[i];
    BoneChannel& channel = bones_[static_cast<size_t>(slot)];
    // Weight is counted only where the track has keys, so a clip without them leaves its share to
    // the pose below.
    if (!track.position.empty()) {
      channel.position.sum += weight * track.position.Evaluate(time);
      channel.position.weight += weight;
    }
    if (!track.rotation.empty()) {
      Quaternion rotation = track.rotation.Evaluate(time);
      // A quaternion and its negative are the same rotation but would cancel in a sum. `below`
      // does not change until EndLayer, so all clips of the layer are aligned to one reference,
      // the same one that fills missing weight there.
      if (glm::dot(rotation, channel.rotation.below) < 0.0f) rotation = -rotation;  // the same hemisphere
      channel.rotation.sum += weight * AsVector(rotation);
      channel.rotation.weight += weight;
    }
    if (!track.scale.empty()) {
      channel.scale.sum += weight * track.scale.Evaluate(time);
      channel.scale.weight += weight;
    }
  }
  const auto& propertyTracks = bound.clip->properties();
  for (size_t i = 0; i < propertyTracks.size(); ++i) {
    const int slot = propertySlots_[bound.firstProperty + i];
    if (slot < 0) continue;
    PropertyChannel& channel = properties_[static_cast<size_t>(slot)];
    channel.sum += weight * propertyTracks[i].curve.Evaluate(time);
    channel.weight += weight;
  }
}

void PoseBinding::EndLayer(float layerWeight) {
  auto compose3 = [layerWeight](Channel3& channel) {
    // No clip of this layer touched the channel, so the lower result passes through whatever the
    // layer's weight is.
    if (channel.weight <= 0.0f) return;
    // Weights above 1 are averaged, smaller ones topped up from below. With 2 below and a clip
    // value of 10 at weight 0.25, the layer is 2.5 + 0.75 * 2 = 4; a layer weight of 0.5 then
    // gives 3.
    const Vector3 layer =
        channel.weight >= 1.0f ? channel.sum / channel.weight : channel.sum + (1.0f - channel.weight) * channel.below;
    channel.below += (layer - channel.below) * layerWeight;
  };
  for (BoneChannel& channel : bones_) {
    compose3(channel.position);
    compose3(channel.scale);
    RotationChannel& rotation = channel.rotation;
    if (rotation.weight > 0.0f) {
      // No division is needed when the weights exceed 1, because normalising removes the scale.
      const Vector4 sum =
          rotation.weight >= 1.0f ? rotation.sum : rotation.sum + (1.0f - rotation.weight) * AsVector(rotation.below);
      const Quaternion layer = AsQuaternion(sum);
      rotation.below = layerWeight >= 1.0f ? layer : glm::slerp(rotation.below, layer, layerWeight);
    }
  }
  for (PropertyChannel& channel : properties_) {
    if (channel.weight <= 0.0f) continue;
    const float layer =
        channel.weight >= 1.0f ? channel.sum / channel.weight : channel.sum + (1.0f - channel.weight) * channel.below;
    channel.below += (layer - channel.below) * layerWeight;
  }
}

void PoseBinding::Apply() {
  for (BoneChannel& channel : bones_) {
    GameObject* bone = channel.bone.get();
    if (bone == nullptr) continue;
    Transform& transform = bone->transform();
    // The setter is called only when the value differs from the one the transform already has.
    if (channel.position.animated && transform.localPosition() != channel.position.below) {
      transform.SetLocalPosition(channel.position.below);
    }
    if (channel.rotation.animated && transform.localRotation() != channel.rotation.below) {
      transform.SetLocalRotation(channel.rotation.below);
    }
    if (channel.scale.animated && transform.localScale() != channel.scale.below) {
      transform.SetLocalScale(channel.scale.below);
    }
  }
  // These need no animated flag, since a channel exists only if a track resolved to it. The value
  // is set on every call, without comparing it first.
  for (PropertyChannel& channel : properties_) {
    if (Component* target = channel.target.get()) channel.property->set(*target, channel.below);
  }
}

}  // namespace engine
