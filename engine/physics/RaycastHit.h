#pragma once
// A ray and what a ray cast reports about the nearest collider it met.

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f, 0.0f, -1.0f};  // need not be normalised
};

struct RaycastHit {
  Vector3 point{0.0f};    // world space, metres
  Vector3 normal{0.0f};   // world space, unit length, facing back along the ray
  float distance = 0.0f;  // metres from the ray's origin
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the enabled rigid body the collider belongs to, or nullptr
  // The hit object: the rigid body's object when the collider belongs to one, else the collider's own.
  Transform* transform = nullptr;

  GameObject& gameObject() const;
};

}  // namespace engine
