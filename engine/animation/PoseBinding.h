#pragma once
// The animated channels of one object: every bone and exposed property that any of a player's clips
// animates, resolved once when the clips are bound, with the values they rest at.
//
// A player composes a frame's pose layer by layer: each layer adds its clips with their weights, and
// where a layer's weights sum to less than 1 the pose below it (for the first layer, the rest pose)
// fills the rest; the layer then lies over what is below it by its own weight. Nothing here allocates
// once bound.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatableProperties.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Handles.h"

namespace engine {

class GameObject;

class PoseBinding {
 public:
  // Resolves the tracks of `clips` below `root`; the values found now become the rest pose. Tracks that
  // name no bone, no exposed property or no component are logged once here and skipped.
  void Bind(GameObject& root, const std::vector<ClipPtr>& clips);
  void Clear();
  bool bound() const { return bound_; }
  // The bound clip's index, or -1.
  int IndexOf(const AnimationClip* clip) const;
  const ClipPtr& clip(int index) const { return clips_[static_cast<size_t>(index)].clip; }
  size_t clipCount() const { return clips_.size(); }

  void BeginPose();
  void BeginLayer();
  // Adds clip `index` sampled at `time` (seconds of the clip) with `weight`.
  void Sample(int index, float time, float weight);
  void EndLayer(float layerWeight);
  // Writes the composed pose to the bones and properties still alive.
  void Apply();

 private:
  struct Channel3 {  // a position or a scale
    Vector3 rest{0.0f}, below{0.0f}, sum{0.0f};
    float weight = 0.0f;
    bool animated = false;
  };
  struct RotationChannel {
    Quaternion rest{1.0f, 0.0f, 0.0f, 0.0f}, below{1.0f, 0.0f, 0.0f, 0.0f};
    Vector4 sum{0.0f};
    float weight = 0.0f;
    bool animated = false;
  };
  struct BoneChannel {
    Ref<GameObject> bone;
    Channel3 position, scale;
    RotationChannel rotation;
  };
  struct PropertyChannel {
    Ref<Component> target;
    const AnimatableProperty* property = nullptr;
    float rest = 0.0f, below = 0.0f, sum = 0.0f, weight = 0.0f;
  };
  struct BoundClip {
    ClipPtr clip;
    uint32_t firstBone = 0;      // into boneSlots_, one entry per bone track (-1: unresolved)
    uint32_t firstProperty = 0;  // into propertySlots_, one entry per property track
  };

  int BoneSlot(GameObject& root, const AnimationClip& clip, const BoneTrack& track);
  int PropertySlot(GameObject& root, const AnimationClip& clip, const PropertyTrack& track);

  std::vector<BoundClip> clips_;
  std::vector<int> boneSlots_;
  std::vector<int> propertySlots_;
  std::vector<BoneChannel> bones_;
  std::vector<PropertyChannel> properties_;
  bool bound_ = false;
};

}  // namespace engine
