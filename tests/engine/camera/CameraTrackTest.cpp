/*
 * Checks positions along a track by distance travelled, then a carrier that moves an object along
 * it with a view riding on top. The carrier advances its distance by speed and time, the track
 * turns that into a place and a direction, and the main camera takes the pose of the riding view.
 * Expected heights add up from these layers: 10 for the track's object and 1 more for the view
 * above the cart.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraTrack.h"
#include "engine/camera/TrackCarrier.h"
#include "tests/engine/camera/CameraRigFixture.h"

using camera_testing::CameraRigFixture;
using engine::Vector3;

namespace {

void ExpectAt(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct FlightFixture : CameraRigFixture {
  // The base class has already built the harness when these initialisers run. The cart must come
  // before the carrier, which is added to it.
  engine::CameraTrack& track = harness.world().CreateObject("Track").AddComponent<engine::CameraTrack>();
  engine::GameObject& cart = harness.world().CreateObject("Cart");
  engine::TrackCarrier& carrier = cart.AddComponent<engine::TrackCarrier>();

  FlightFixture() {
    // Waypoints are relative to the track's object, so a waypoint height of 0 comes out at 10.
    track.transform().SetPosition({0, 10, 0});
    carrier.track = &track;
    // The view rides on the cart, a little above it.
    engine::GameObject& view = harness.world().CreateObject("Heli view", &cart.transform());
    view.transform().SetLocalPosition({0, 1, 0});
    view.AddComponent<engine::VirtualCamera>();
  }
};

}  // namespace

TEST(CameraTrack, a_polyline_is_measured_along_its_corners_and_a_smooth_track_passes_through_its_points) {
  FlightFixture flight;
  // The sides are 3 and 4 long, 7 in all. A distance of 5 is therefore 2 along the second side, at
  // z = -2.
  flight.track.SetWaypoints({{0, 0, 0}, {3, 0, 0}, {3, 0, -4}}, false, false);
  EXPECT_NEAR(flight.track.pathLength(), 7.0f, 1e-4f);
  ExpectAt(flight.track.EvaluatePosition(5.0f), {3, 10, -2});
  ExpectAt(flight.track.EvaluateTangent(5.0f), {0, 0, -1});
  ExpectAt(flight.track.EvaluatePosition(100.0f), {3, 10, -4});  // an open track ends at its last point
  ExpectAt(flight.track.EvaluatePosition(-1.0f), {0, 10, 0});

  // The first flag closes the loop. The side back to the start is the long side of a 3-4-5
  // triangle, making 12, so 13 wraps round to 1.
  flight.track.SetWaypoints({{0, 0, 0}, {3, 0, 0}, {3, 0, -4}}, true, false);
  EXPECT_NEAR(flight.track.pathLength(), 12.0f, 1e-4f);
  ExpectAt(flight.track.EvaluatePosition(13.0f), {1, 10, 0});  // round the loop

  flight.track.SetWaypoints({{0, 0, 0}, {3, 1, 0}, {6, 0, 2}, {9, 0, 0}}, false, true);
  // The end points are 9 apart in a straight line, so a curve by way of the inner points must be
  // longer.
  EXPECT_GT(flight.track.pathLength(), 9.0f);
  ExpectAt(flight.track.EvaluatePosition(0.0f), {0, 10, 0});
  ExpectAt(flight.track.EvaluatePosition(flight.track.pathLength()), {9, 10, 0});
  float nearest = 1e9f;  // the curve goes through the inner points
  // Samples the curve every centimetre, so the closest sample can miss the waypoint by about half
  // a centimetre even when the curve goes through it; the limit of 2 cm allows for that.
  for (float d = 0.0f; d <= flight.track.pathLength(); d += 0.01f) {
    nearest = std::min(nearest, glm::length(flight.track.EvaluatePosition(d) - Vector3{3, 11, 0}));
  }
  EXPECT_LT(nearest, 0.02f);
}

TEST(CameraTrack, the_carrier_moves_the_view_at_its_speed_facing_its_way_and_stops_at_the_end) {
  FlightFixture flight;
  flight.track.SetWaypoints({{0, 0, 0}, {0, 0, -6}, {6, 0, -6}}, false, false);
  flight.carrier.speed = 3.0f;
  flight.harness.StepSeconds(1.0f);
  EXPECT_NEAR(flight.carrier.position, 3.0f, 1e-3f);
  ExpectAt(flight.mainPosition(), {0, 11, -3});
  ExpectAt(flight.main.transform().forward(), {0, 0, -1});

  // Nine units in all: six use up the first side and three remain on the second.
  flight.harness.StepSeconds(2.0f);  // past the corner, heading +X
  ExpectAt(flight.mainPosition(), {3, 11, -6});
  ExpectAt(flight.main.transform().forward(), {1, 0, 0});

  // Eight seconds at speed 3 would make 24, but the track is 12 long. The carrier's own position
  // must stop at that length, not just the place shown.
  flight.harness.StepSeconds(5.0f);
  EXPECT_FLOAT_EQ(flight.carrier.position, 12.0f);
  ExpectAt(flight.mainPosition(), {6, 11, -6});
}
