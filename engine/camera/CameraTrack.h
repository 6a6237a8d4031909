#pragma once
// A path for a moving camera: points in the track object's own space joined by straight lines or by a
// smooth curve through every point (Catmull-Rom), open or closed into a loop. Places along it are
// distances from the first point measured along the path, in the track's own units (metres unless the
// track object is scaled).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CameraTrack : public Component {
 public:
  const std::vector<Vector3>& waypoints() const { return waypoints_; }
  bool looped() const { return looped_; }
  bool smooth() const { return smooth_; }
  // Points in the track's local space; a loop joins the last point back to the first.
  void SetWaypoints(std::vector<Vector3> points, bool looped = false, bool smooth = true);

  // The length of the whole path.
  float pathLength() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
  // A distance brought onto the path: wrapped on a loop, clamped to the ends otherwise.
  float ClampDistance(float distance) const;
  // The world point and the unit direction of travel at a distance along the path. A track with no
  // points answers its own position and forward.
  Vector3 EvaluatePosition(float distance) const;
  Vector3 EvaluateTangent(float distance) const;

 private:
  static constexpr int kSamplesPerSegment = 16;

  int segmentCount() const;
  // A point of the curve at a path parameter in [0, segmentCount()], in local space.
  Vector3 LocalAt(float parameter) const;
  float ParameterAt(float distance) const;
  void Measure();

  std::vector<Vector3> waypoints_;
  bool looped_ = false;
  bool smooth_ = true;
  std::vector<float> cumulative_;  // local-space length up to each sample, sample 0 at 0
};

}  // namespace engine
