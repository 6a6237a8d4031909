/*
 * Sweeps the capsule from its present pose along the wanted motion, shortens the motion to the
 * nearest hit, then moves the transform and works out the velocity from what was really covered.
 * Out of the physics world the motion is applied in full.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsBullet.h"

namespace engine {

using physics_detail::ToBullet;

namespace {

// The nearest solid collider the capsule would run into, itself and its ignored colliders aside.
struct CapsuleSweep : btCollisionWorld::ClosestConvexResultCallback {
  CapsuleSweep(const Collider& mover, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self(mover) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Collider* other = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return other != nullptr && !other->isTrigger() && PhysicsSystem::MayInteract(self, *other);
  }

  const Collider& self;
};

}  // namespace

bool CharacterController::Move(const Vector3& motion) {
  float travelled = 1.0f;
  const float length = glm::length(motion);
  if (PhysicsSystem* system = physicsSystem(); system && length > 0.0f) {
    // This may rebuild the shape, so shape() is read only afterwards.
    system->SyncCollider(*this);
    const btTransform from = PhysicsSystem::ColliderWorldTransform(*this);
    btTransform to = from;
    to.setOrigin(from.getOrigin() + ToBullet(motion));
    CapsuleSweep sweep(*this, from.getOrigin(), to.getOrigin());
    system->bulletWorld().convexSweepTest(static_cast<const btConvexShape*>(shape()), from, to, sweep);
    // A 2 m motion that hits at fraction 0.5 with a 0.01 m skin covers 0.5 - 0.005 = 0.495 of the
    // way, 0.99 m. A hit nearer than the skin gives 0 instead of a step backwards.
    if (sweep.hasHit()) travelled = std::max(0.0f, sweep.m_closestHitFraction - skinWidth / length);
  }
  const Vector3 moved = motion * travelled;
  transform().Translate(moved);
  const float dt = Time::deltaTime();
  velocity_ = dt > 0.0f ? moved / dt : Vector3{0.0f};
  return travelled < 1.0f;
}

}  // namespace engine
