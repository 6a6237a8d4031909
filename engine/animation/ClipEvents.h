#pragma once
// Clip time and clip events for the players: where a clip is sampled for a playback time that runs on
// past its end (loops count up) or below its start (reverse play), and which events that time passed.
//
// An event fires once each time the playback time passes it: once per loop, once in each direction of
// a ping-pong, and once per pass when a large step jumps over several loops. A step that starts a
// fresh play also fires the events at its starting time.

#include <cstdint>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

class GameObject;

// The clip's own time (0 to its length) that a playback time shows. Default counts as Once.
float ClipSampleTime(float playbackTime, float length, WrapMode wrap);

// Events passed by clip playbacks during one step, sent once the step's pose is applied, so the
// operations they call see a finished frame and may start, stop or cross-fade freely.
class ClipEventQueue {
 public:
  // At most this many loops of one clip fire their events in a single step.
  static constexpr int kMaxPassesPerStep = 64;

  ClipEventQueue() { pending_.reserve(16); }

  // Adds the events of `clip` passed when its playback time goes from `from` to `to` (seconds, either
  // direction); `includeFrom` for the first step of a fresh play.
  void Collect(const ClipPtr& clip, WrapMode wrap, float from, float to, bool includeFrom);
  // Sends each collected event to `target` as a message, in order, and empties the queue. Events
  // collected meanwhile (an operation that steps the same player) are sent in the same call.
  void Dispatch(GameObject& target);
  size_t size() const { return pending_.size(); }

 private:
  struct Pending {
    ClipPtr clip;  // keeps the clip alive even if an operation swaps the player's clips
    uint32_t event;
  };
  void Add(const ClipPtr& clip, size_t event) { pending_.push_back({clip, static_cast<uint32_t>(event)}); }
  void CollectOnce(const ClipPtr& clip, float from, float to, bool includeFrom);
  void CollectPeriodic(const ClipPtr& clip, bool pingPong, float from, float to, bool includeFrom);

  std::vector<Pending> pending_;
  bool dispatching_ = false;
};

}  // namespace engine
