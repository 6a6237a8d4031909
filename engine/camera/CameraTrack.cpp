/*
 * Turns a distance along a path into a world position and direction. Setting the waypoints samples
 * the curve into a table of running lengths; a query brings its distance onto the path, looks it
 * up in that table to get a curve parameter, evaluates the curve there and transforms the point to
 * world space. The table is in local units, so moving the track object needs no new measurement.
 */
#include "engine/camera/CameraTrack.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {
namespace {

Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

}  // namespace

void CameraTrack::SetWaypoints(std::vector<Vector3> points, bool looped, bool smooth) {
  waypoints_ = std::move(points);
  // A loop needs two points; with fewer there is no segment to close.
  looped_ = looped && waypoints_.size() > 1;
  smooth_ = smooth;
  // Measuring reads the points and both flags, so it has to come after they are stored.
  Measure();
}

int CameraTrack::segmentCount() const {
  const int points = static_cast<int>(waypoints_.size());
  if (points < 2) return 0;
  // Four points make three segments when open and four when looped, the extra one joining last to
  // first.
  return looped_ ? points : points - 1;
}

Vector3 CameraTrack::LocalAt(float parameter) const {
  const int segments = segmentCount();
  if (segments == 0) return waypoints_.empty() ? Vector3{0.0f} : waypoints_.front();
  const int points = static_cast<int>(waypoints_.size());
  // The path's very end falls in the last segment: with three segments, parameter 3.0 gives
  // segment 2 and t = 1.
  const int segment = std::clamp(static_cast<int>(std::floor(parameter)), 0, segments - 1);
  const float t = std::clamp(parameter - static_cast<float>(segment), 0.0f, 1.0f);
  // Ends of an open track repeat their point, so the curve starts and stops on them.
  auto point = [&](int index) -> const Vector3& {
    // The second modulo handles negative indices: with four points, -1 becomes -1 + 4 = 3.
    if (looped_) return waypoints_[static_cast<size_t>((index % points + points) % points)];
    return waypoints_[static_cast<size_t>(std::clamp(index, 0, points - 1))];
  };
  if (!smooth_) return glm::mix(point(segment), point(segment + 1), t);
  return CatmullRom(point(segment - 1), point(segment), point(segment + 1), point(segment + 2), t);
}

void CameraTrack::Measure() {
  cumulative_.clear();
  const int segments = segmentCount();
  if (segments == 0) return;
  const int samples = segments * kSamplesPerSegment;
  cumulative_.reserve(static_cast<size_t>(samples) + 1);
  cumulative_.push_back(0.0f);
  Vector3 previous = LocalAt(0.0f);
  for (int i = 1; i <= samples; ++i) {
    const Vector3 next = LocalAt(static_cast<float>(i) / kSamplesPerSegment);
    cumulative_.push_back(cumulative_.back() + glm::length(next - previous));
    previous = next;
  }
}

float CameraTrack::ClampDistance(float distance) const {
  const float length = pathLength();
  // The negated test also catches a length that is not a number.
  if (!(length > 0.0f) || !std::isfinite(distance)) return 0.0f;
  // Wraps negative distances too: -3 on a path of 10 gives -3 + 10 = 7. The full length wraps to
  // 0.
  if (looped_) return std::fmod(std::fmod(distance, length) + length, length);
  return std::clamp(distance, 0.0f, length);
}

float CameraTrack::ParameterAt(float distance) const {
  if (cumulative_.size() < 2) return 0.0f;
  const float d = ClampDistance(distance);
  const auto upper = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
  // At the full length the search runs off the table, so the index is held at the last sample.
  const size_t index = std::clamp<size_t>(static_cast<size_t>(upper - cumulative_.begin()), 1, cumulative_.size() - 1);
  const float low = cumulative_[index - 1];
  const float span = cumulative_[index] - low;
  const float within = span > 0.0f ? (d - low) / span : 0.0f;
  // With running lengths 0, 1, 3 and d = 2, the index is 2 and within is 0.5, giving 1.5 / 16 =
  // 0.09375.
  return (static_cast<float>(index - 1) + within) / kSamplesPerSegment;
}

Vector3 CameraTrack::EvaluatePosition(float distance) const {
  if (waypoints_.empty()) return transform().position();
  return transform().TransformPoint(LocalAt(ParameterAt(distance)));
}

Vector3 CameraTrack::EvaluateTangent(float distance) const {
  if (cumulative_.size() < 2) return transform().forward();
  // A short step along the path either side, kept inside an open track's ends.
  constexpr float kStep = 0.01f;
  float centre = distance;
  // At distance 0 the samples are taken at 0 and 0.02. The inner max keeps the bounds in order on
  // tracks shorter than two steps.
  if (!looped_) centre = std::clamp(distance, kStep, std::max(kStep, pathLength() - kStep));
  const float behind = centre - kStep;
  const float ahead = centre + kStep;
  const Vector3 direction = EvaluatePosition(ahead) - EvaluatePosition(behind);
  const float length = glm::length(direction);
  return length > 1e-6f ? direction / length : transform().forward();
}

}  // namespace engine
