#include "engine/core/Math.h"

#include <cmath>
#include <numbers>

namespace engine {

Quaternion QuaternionFromEuler(const Vector3& degrees) {
  const Vector3 radians = glm::radians(degrees);
  const Quaternion yaw = glm::angleAxis(radians.y, Vector3{0, 1, 0});
  const Quaternion pitch = glm::angleAxis(radians.x, Vector3{1, 0, 0});
  const Quaternion roll = glm::angleAxis(radians.z, Vector3{0, 0, 1});
  return yaw * pitch * roll;
}

float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  return wrapped;
}

Vector3 EulerFromQuaternion(const Quaternion& rotation) {
  // R = Ry * Rx * Rz; glm matrices are column-major, so m[col][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  const float sinPitch = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float pitch = std::asin(sinPitch);
  float yaw = 0.0f;
  float roll = 0.0f;
  if (std::abs(sinPitch) < 0.9999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: yaw and roll turn about the same axis, so roll carries none.
    yaw = std::atan2(-m[0][2], m[0][0]);
  }
  return {WrapDegrees(glm::degrees(pitch)), WrapDegrees(glm::degrees(yaw)), WrapDegrees(glm::degrees(roll))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const float length = glm::length(forward);
  if (length < 1e-6f) return Quaternion{1, 0, 0, 0};
  const Vector3 f = forward / length;
  Vector3 right = glm::cross(f, up);
  if (glm::length(right) < 1e-6f) right = glm::cross(f, std::abs(f.y) < 0.99f ? kUp : Vector3{0, 0, 1});
  right = glm::normalize(right);
  const Vector3 trueUp = glm::cross(right, f);
  // Columns: right (+X), up (+Y), back (+Z), since forward is -Z.
  const glm::mat3 basis{right, trueUp, -f};
  return glm::normalize(glm::quat_cast(basis));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  constexpr Quaternion kNone{1, 0, 0, 0};
  const float fromLength = glm::length(from);
  const float toLength = glm::length(to);
  if (fromLength < 1e-6f || toLength < 1e-6f) return kNone;
  const Vector3 f = from / fromLength;
  const Vector3 t = to / toLength;
  const float cosine = glm::dot(f, t);
  if (cosine > 1.0f - 1e-6f) return kNone;
  if (cosine < -1.0f + 1e-6f) {
    // Every axis across `from` turns it onto its opposite; take one that cannot be parallel to it.
    Vector3 axis = glm::cross(std::abs(f.x) < 0.9f ? kRight : kUp, f);
    return glm::angleAxis(std::numbers::pi_v<float>, glm::normalize(axis));
  }
  // The rotation by twice the half-way angle: (1 + cos, from x to), normalised.
  const Vector3 axis = glm::cross(f, t);
  return glm::normalize(Quaternion{1.0f + cosine, axis.x, axis.y, axis.z});
}

float Angle(const Vector3& a, const Vector3& b) {
  // Lengths this small give no direction worth measuring (and their product would underflow).
  if (glm::length(a) * glm::length(b) < 1e-15f) return 0.0f;
  // atan2 of the sine and cosine parts stays exact near 0 and 180, where acos of the dot does not.
  return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

}  // namespace engine
