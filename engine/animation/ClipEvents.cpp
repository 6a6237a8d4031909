/*
 * Maps a playback time that runs on unwrapped to a time inside the clip, and finds the events that
 * a step of it went over. Collect places events at their instants on that running time line and
 * queues those inside the step, in the order they were passed. Dispatch later sends the queue as
 * messages and empties it.
 */
#include "engine/animation/ClipEvents.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

// std::fmod keeps the sign of the value, so times below 0 need the shift: -0.25 with period 1
// gives 0.75.
float PositiveModulo(float value, float period) {
  const float m = std::fmod(value, period);
  return m < 0.0f ? m + period : m;
}

// Whether an event instant lies in the step from `from` to `to`, the start excluded unless `includeFrom`.
bool Passed(double instant, double from, double to, bool includeFrom) {
  // Leaving the start out keeps two steps that meet at an instant from both firing it; the step
  // that arrives there does.
  if (instant == from) return includeFrom;
  return to >= from ? (instant > from && instant <= to) : (instant < from && instant >= to);
}

}  // namespace

float ClipSampleTime(float playbackTime, float length, WrapMode wrap) {
  if (length <= 0.0f) return 0.0f;
  switch (wrap) {
    case WrapMode::Loop:
      return PositiveModulo(playbackTime, length);
    case WrapMode::PingPong: {
      const float m = PositiveModulo(playbackTime, 2.0f * length);
      // The second half of the period runs backwards: with length 2, playback time 3 shows 4 - 3 =
      // 1.
      return m <= length ? m : 2.0f * length - m;
    }
    default:
      return std::clamp(playbackTime, 0.0f, length);
  }
}

void ClipEventQueue::Collect(const ClipPtr& clip, WrapMode wrap, float from, float to, bool includeFrom) {
  if (!clip || clip->events().empty()) return;
  const bool periodic = (wrap == WrapMode::Loop || wrap == WrapMode::PingPong) && clip->length() > 0.0f;
  if (periodic) {
    CollectPeriodic(clip, wrap == WrapMode::PingPong, from, to, includeFrom);
  } else {
    CollectOnce(clip, from, to, includeFrom);
  }
}

void ClipEventQueue::CollectOnce(const ClipPtr& clip, float from, float to, bool includeFrom) {
  const auto& events = clip->events();
  const float length = clip->length();
  const size_t count = events.size();
  for (size_t k = 0; k < count; ++k) {
    const size_t i = to >= from ? k : count - 1 - k;
    if (Passed(std::clamp(events[i].time, 0.0f, length), from, to, includeFrom)) Add(clip, i);
  }
}

void ClipEventQueue::CollectPeriodic(const ClipPtr& clip, bool pingPong, float from, float to, bool includeFrom) {
  const auto& events = clip->events();
  const size_t count = events.size();
  const double length = clip->length();
  const double period = pingPong ? 2.0 * length : length;
  const bool forward = to >= from;

  // One period holds each event once going forward and, in a ping-pong, once more coming back (the
  // turning points only once). Instants are listed in time order; a reverse step visits them backwards.
  const size_t instants = pingPong ? 2 * count : count;
  // Relies on the events being stored in time order. For a ping-pong of length 1 with events at
  // 0.2 and 0.7, n = 0 to 3 gives 0.2, 0.7, 1.3 and 1.8, the last two mapping back to events 1 and
  // 0.
  auto instantAt = [&](size_t n, double base, bool& exists) {
    exists = true;
    if (n < count) return base + std::clamp(static_cast<double>(events[n].time), 0.0, length);
    const double time = std::clamp(static_cast<double>(events[2 * count - 1 - n].time), 0.0, length);
    exists = time > 0.0 && time < length;
    return base + 2.0 * length - time;
  };
  auto eventAt = [&](size_t n) { return n < count ? n : 2 * count - 1 - n; };

  int64_t first = static_cast<int64_t>(std::floor(from / period));
  const int64_t last = static_cast<int64_t>(std::floor(to / period));
  const int64_t step = forward ? 1 : -1;
  // Keeps the latest cycles of a huge step: going from cycle 0 to 100, first becomes 37, which
  // leaves 64 cycles.
  if ((last - first) * step >= kMaxPassesPerStep) first = last - step * (kMaxPassesPerStep - 1);
  for (int64_t cycle = first;; cycle += step) {
    const double base = static_cast<double>(cycle) * period;
    for (size_t k = 0; k < instants; ++k) {
      const size_t n = forward ? k : instants - 1 - k;
      bool exists = false;
      const double instant = instantAt(n, base, exists);
      if (exists && Passed(instant, from, to, includeFrom)) Add(clip, eventAt(n));
    }
    if (cycle == last) break;
  }
}

void ClipEventQueue::Dispatch(GameObject& target) {
  if (dispatching_) return;  // the outer call reaches events added meanwhile
  dispatching_ = true;
  // The size is read again on every pass, so entries added by a receiver are reached before the
  // queue is cleared.
  for (size_t i = 0; i < pending_.size(); ++i) {
    const Pending entry = pending_[i];  // a copy: sending may add to the queue
    const AnimationEvent& event = entry.clip->events()[entry.event];
    target.SendMessage(event.functionName, event.argument());
  }
  pending_.clear();
  dispatching_ = false;
}

}  // namespace engine
