#pragma once
// The physics queries game code calls, on the current engine's physics world.

#include <limits>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

namespace Physics {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Every layer but the one named "Ignore Raycast", when content names one.
LayerMaskBits DefaultRaycastLayers();

// The nearest solid collider (trigger volumes are skipped) on a layer of `layerMask` that the ray
// from `origin` along `direction` meets within `maxDistance` metres. `direction` need not be
// normalised; a zero direction meets nothing.
bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
             LayerMaskBits layerMask = DefaultRaycastLayers());
bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
             LayerMaskBits layerMask = DefaultRaycastLayers());
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
             LayerMaskBits layerMask = DefaultRaycastLayers());

// The two colliders stop colliding with (and triggering) each other, or start again.
void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
bool GetIgnoreCollision(const Collider& a, const Collider& b);

// Metres per second squared, default (0, -9.81, 0).
Vector3 gravity();
void SetGravity(const Vector3& gravity);

}  // namespace Physics
}  // namespace engine
