#pragma once
// Vector and rotation types of the engine, with the conventions every area shares:
// Y is up, -Z is forward, +X is right (right-handed); Euler angles are degrees applied Z, then X, then Y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr Vector3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 kForward{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 kRight{1.0f, 0.0f, 0.0f};

// Rotation from Euler angles in degrees: roll about Z, then pitch about X, then yaw about Y.
Quaternion QuaternionFromEuler(const Vector3& degrees);
// The inverse of QuaternionFromEuler, each angle wrapped into [0, 360).
Vector3 EulerFromQuaternion(const Quaternion& rotation);
// Wraps an angle in degrees into [0, 360).
float WrapDegrees(float degrees);
// A rotation whose forward is `forward` and whose up is as close to `up` as it can be.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);
// The shortest rotation that turns the direction of `from` onto the direction of `to`. Opposite
// directions turn half a turn about an axis across `from`; a zero vector gives no rotation.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
// The angle between two directions in degrees, 0 to 180; 0 when either vector is (nearly) zero.
float Angle(const Vector3& a, const Vector3& b);

}  // namespace engine
