/*
 * Forwards the static physics calls of game code to the current engine's PhysicsSystem, holding no
 * state of its own.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine::Physics {

namespace {
// The system is added on first use, so even a query made before any collider exists has a world to
// ask.
PhysicsSystem& System() { return Engine::Current().GetOrAddSystem<PhysicsSystem>(); }
}  // namespace

// As a default argument this is worked out again at each call, so the layer is looked up by name
// each time.
LayerMaskBits DefaultRaycastLayers() { return kAllLayers & ~Layers::MaskOf(Layers::NameToLayer("Ignore Raycast")); }

bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
             LayerMaskBits layerMask) {
  return System().Raycast(origin, direction, &hit, maxDistance, layerMask);
}

bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMaskBits layerMask) {
  // Without a hit record the cast only answers whether something was met.
  return System().Raycast(origin, direction, nullptr, maxDistance, layerMask);
}

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMaskBits layerMask) {
  return System().Raycast(ray.origin, ray.direction, &hit, maxDistance, layerMask);
}

void IgnoreCollision(Collider& a, Collider& b, bool ignore) { System().IgnoreCollision(a, b, ignore); }

bool GetIgnoreCollision(const Collider& a, const Collider& b) { return System().GetIgnoreCollision(a, b); }

Vector3 gravity() { return System().gravity(); }

void SetGravity(const Vector3& gravity) { System().SetGravity(gravity); }

}  // namespace engine::Physics
