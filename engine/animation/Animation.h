#pragma once
// The clip player: plays clips by name directly, without a state machine, each with its own speed,
// time and wrap mode, and cross-fades between them.
//
// Rules it keeps:
// - Play stops every other clip; a clip already playing goes on from where it is (Stop rewinds).
// - A clip that plays Once stops and rewinds at its end (at its start when its speed is negative), so
//   IsPlaying ends after length / |speed| seconds. ClampForever holds the last pose and keeps playing.
// - CrossFade fades the clip in and every other clip out over the given seconds; clips faded out stop.
// - Clips blend by weight; where the weights sum to less than 1 the rest pose fills the rest. With
//   nothing playing the player writes nothing, so the pose stays where the last clip left it.
// - With playAutomatically set, switching the object on plays `clip`.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/ClipEvents.h"
#include "engine/animation/PoseBinding.h"

namespace engine {

class Animation;

// One clip of a clip player, by name.
class AnimationState {
 public:
  AnimationState(std::string name, ClipPtr clip) : name_(std::move(name)), clip_(std::move(clip)) {}

  float speed = 1.0f;                     // negative plays backwards
  float time = 0.0f;                      // seconds; counts on over loops
  WrapMode wrapMode = WrapMode::Default;  // Default follows the clip, then the player, then the loop flag

  const std::string& name() const { return name_; }
  const ClipPtr& clip() const { return clip_; }
  float length() const { return clip_->length(); }
  float normalizedTime() const { return length() > 0.0f ? time / length() : 0.0f; }
  void SetNormalizedTime(float normalized) { time = normalized * length(); }
  float weight() const { return weight_; }
  bool enabled() const { return enabled_; }

 private:
  friend class Animation;
  std::string name_;
  ClipPtr clip_;
  float weight_ = 0.0f;
  float targetWeight_ = 0.0f;
  float fadeSpeed_ = 0.0f;  // weight per second towards the target; 0 jumps
  bool enabled_ = false;
  bool fresh_ = true;  // its events at `time` have not fired yet
  int poseIndex_ = -1;
};

class Animation final : public AnimationPlayer {
 public:
  ClipPtr clip;  // the default clip: played by Play() and, with playAutomatically, on enable
  bool playAutomatically = true;
  WrapMode wrapMode = WrapMode::Default;

  // Adds a clip under its own name or another one; a name already present is replaced.
  void AddClip(ClipPtr clip);
  void AddClip(ClipPtr clip, std::string name);
  void RemoveClip(std::string_view name);
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  // The clip under that name, or nullptr.
  const AnimationClip* GetClip(std::string_view name) const;
  // The state of that clip, or nullptr. The pointer stays valid until the clip is removed.
  AnimationState* GetState(std::string_view name);
  AnimationState* operator[](std::string_view name) { return GetState(name); }

  // False (and a warning) when there is no such clip.
  bool Play();
  bool Play(std::string_view name);
  void CrossFade(std::string_view name, float fadeLength = 0.3f);
  void Stop();
  void Stop(std::string_view name);
  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;

  void Evaluate(float deltaTime) override;
  void OnEnable() override;

 private:
  AnimationState* Find(std::string_view name) const;
  WrapMode WrapOf(const AnimationState& state) const;
  void Enable(AnimationState& state);
  static void StopState(AnimationState& state);
  void AdvanceState(AnimationState& state, float deltaTime);
  bool ReachedEnd(const AnimationState& state) const;
  void BindClips();

  std::vector<std::unique_ptr<AnimationState>> states_;
  PoseBinding pose_;
  bool bindingStale_ = true;
  ClipEventQueue events_;
};

}  // namespace engine
