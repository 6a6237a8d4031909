/*
 * Checks the engine's rotation between two directions and its angle between vectors, with emphasis
 * on inputs where simple formulas break down: parallel, opposite, nearly so, and zero. Each
 * rotation is tested by its effect, not against a stored quaternion, and its turn is compared with
 * the result of Angle. The angle table then checks Angle against known degrees.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"
#include "tests/support/VectorExpectations.h"

using engine::Vector3;
using testing_support::ExpectNear;

namespace {

// The angle a unit quaternion turns by, in degrees.
float TurnDegrees(const engine::Quaternion& q) {
  // A unit quaternion holds the sine of half the angle in its vector part and the cosine in w. For
  // a quarter turn both are about 0.707, so atan2 gives 45 degrees, doubled to 90. Since q and -q
  // are the same rotation, the absolute value keeps the result within 0 to 180.
  return glm::degrees(2.0f * std::atan2(glm::length(Vector3{q.x, q.y, q.z}), std::abs(q.w)));
}

}  // namespace

TEST(Math, from_to_rotation_turns_from_onto_to_by_the_shortest_way) {
  struct Case {
    Vector3 from;
    Vector3 to;
  };
  // Opposite vectors have no single shortest axis, so any perpendicular one is accepted.
  const Case cases[] = {
      {{0, 1, 0}, {0, 1, 0}},                                    // already there
      {{0, 0, -3}, {0, 0, -0.5f}},                               // parallel, lengths differ
      {{1, 0, 0}, {0, 1, 0}},                                    // a quarter turn
      {{0, 1, 0}, {0.3f, 0.8f, 0.2f}},                           // a surface normal, as a bullet hole is turned
      {{1, 2, 3}, {-4, 0.5f, 2}},      {{0, 1, 0}, {0, -1, 0}},  // opposite, along each axis
      {{1, 0, 0}, {-2, 0, 0}},         {{0, 0, 1}, {0, 0, -1}},
      {{1, 1, 1}, {-1, -1, -1}},       {{0, 1, 0}, {1e-4f, -1, 0}},  // nearly opposite
      {{1, 0, 0}, {1, 1e-5f, 0}},                                    // nearly parallel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from (" << c.from.x << ", " << c.from.y << ", " << c.from.z << ") to ("
                                    << c.to.x << ", " << c.to.y << ", " << c.to.z << ")");
    const engine::Quaternion q = engine::FromToRotation(c.from, c.to);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    ExpectNear(q * glm::normalize(c.from), glm::normalize(c.to), 1e-3f);
    // Landing on the target is not enough: a rotation with an extra twist about it would land
    // there too, but turn further.
    EXPECT_NEAR(TurnDegrees(q), engine::Angle(c.from, c.to), 0.05f);
  }
}

TEST(Math, from_to_rotation_with_a_zero_vector_is_no_rotation) {
  for (const auto& [from, to] : {std::pair{Vector3{0}, Vector3{0, 1, 0}}, std::pair{Vector3{1, 0, 0}, Vector3{0}},
                                 std::pair{Vector3{0}, Vector3{0}}}) {
    const engine::Quaternion q = engine::FromToRotation(from, to);
    // The constructor takes w first, so this is the identity.
    EXPECT_EQ(q, engine::Quaternion(1, 0, 0, 0));
  }
}

TEST(Math, angle_is_in_degrees_from_0_to_180_and_0_for_a_zero_vector) {
  struct Case {
    Vector3 a;
    Vector3 b;
    float degrees;
  };
  const Case cases[] = {
      {{1, 0, 0}, {1, 0, 0}, 0.0f},
      {{1, 0, 0}, {5, 0, 0}, 0.0f},
      {{1, 0, 0}, {0, 0, -2}, 90.0f},
      {{1, 0, 0}, {1, 1, 0}, 45.0f},
      {{1, 0, 0}, {-1, 1, 0}, 135.0f},
      {{0, 1, 0}, {0, -3, 0}, 180.0f},
      {{1, 0, 0}, {1, 0.001f, 0}, 0.0572958f},    // small angles keep their precision
      {{1, 0, 0}, {-1, 0.001f, 0}, 179.942704f},  // and so do angles near 180
      {{0, 0, 0}, {1, 0, 0}, 0.0f},
      {{1, 0, 0}, {0, 0, 0}, 0.0f},
      {{1e-8f, 0, 0}, {0, 1e-8f, 0}, 0.0f},  // too short to have a direction
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "expected " << c.degrees);
    // The tolerance is tight enough to expose an arccosine of a float: near 0.057 degrees,
    // rounding the cosine can shift the angle by about 0.001.
    EXPECT_NEAR(engine::Angle(c.a, c.b), c.degrees, 1e-4f);
    // The angle has no sign, so swapping the vectors must not change it.
    EXPECT_NEAR(engine::Angle(c.b, c.a), c.degrees, 1e-4f);
  }
}
