/*
 * Answers ray casts and decides which colliders may meet. The broadphase filter stops unwanted
 * pairs as they form, MayInteract applies a stricter rule for direct tests such as the character
 * sweep, and IgnoreCollision edits the pair lists that both read.
 */
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBullet.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using physics_detail::FromBullet;
using physics_detail::ToBullet;

namespace {

// The nearest hit among the solid colliders on the mask's layers.
struct MaskedClosestRay : btCollisionWorld::ClosestRayResultCallback {
  MaskedClosestRay(const btVector3& from, const btVector3& to, LayerMaskBits mask)
      : ClosestRayResultCallback(from, to), layerMask(mask) {}

  // Bullet's own group and mask test is replaced: the layer is read from the object at query time,
  // so a layer change needs no re-registration.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Collider* collider = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (collider == nullptr || collider->isTrigger() || !collider->inPhysicsWorld()) return false;
    return (layerMask & Layers::MaskOf(collider->gameObject().layer())) != 0;
  }

  LayerMaskBits layerMask;
};

}  // namespace

GameObject& RaycastHit::gameObject() const { return transform->gameObject(); }

// Bullet asks when a pair is about to form, not again while it lasts, so a later change of the
// rules must also remove the existing pair.
bool ColliderPairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const bool groupsMeet = (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
                          (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
  // Two members of the static group stop here, as its mask leaves out its own group.
  if (!groupsMeet) return false;
  const Collider* a = ColliderOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
  const Collider* b = ColliderOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
  if (a == nullptr || b == nullptr) return true;
  // Two colliders without a body both give nullptr; without the null test they would count as
  // parts of one body and not pair.
  return !a->IgnoresCollisionWith(*b) &&
         (a->attachedRigidbody() == nullptr || a->attachedRigidbody() != b->attachedRigidbody());
}

bool PhysicsSystem::MayInteract(const Collider& a, const Collider& b) {
  if (&a == &b || !a.inPhysicsWorld() || !b.inPhysicsWorld()) return false;
  if (&a.gameObject() == &b.gameObject() || a.IgnoresCollisionWith(b)) return false;
  const Rigidbody* body = a.attachedRigidbody();
  return body == nullptr || body != b.attachedRigidbody();
}

bool PhysicsSystem::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                            LayerMaskBits layerMask) {
  const float length = glm::length(direction);
  // Written as negated comparisons so that NaN is turned away along with zero.
  if (!(length > 1e-6f) || !(maxDistance > 0.0f) || !std::isfinite(length)) return false;
  // An infinite distance, the default in Physics.h, would otherwise give an endpoint that is not
  // finite.
  const float reach = std::min(maxDistance, kMaxRayLength);
  SyncTransforms();

  const btVector3 from = ToBullet(origin);
  // Direction (0, 0, 2) with a reach of 10 is multiplied by 10 / 2 = 5, so the ray ends 10 m away.
  const btVector3 to = ToBullet(origin + direction * (reach / length));
  MaskedClosestRay nearest(from, to, layerMask);
  bullet_->world.rayTest(from, to, nearest);
  if (!nearest.hasHit()) return false;
  if (hit == nullptr) return true;

  // Not null: the callback turns away objects without a collider.
  Collider* collider = ColliderOf(nearest.m_collisionObject);
  hit->point = FromBullet(nearest.m_hitPointWorld);
  hit->normal = glm::normalize(FromBullet(nearest.m_hitNormalWorld));
  // The fraction is of the whole ray: 0.25 of a 10 m reach is 2.5 m.
  hit->distance = nearest.m_closestHitFraction * reach;
  hit->collider = collider;
  hit->rigidbody = collider->attachedRigidbody();
  // A hit on part of a body reports the body's transform, which may be a parent of the collider's.
  hit->transform = hit->rigidbody ? &hit->rigidbody->transform() : &collider->transform();
  return true;
}

void PhysicsSystem::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (&a == &b) return;
  if (ignore == a.IgnoresCollisionWith(b)) return;
  // Skipped contact tests rely on the pair rules staying as they were, so a changed pair must be
  // tested anew.
  ForgetTriggerVerdicts();
  if (!ignore) {
    std::erase(a.ignored_, &b);
    std::erase(b.ignored_, &a);
    return;
  }
  // Both lists are kept alike, so either side can be asked and either destructor can clean up.
  a.ignored_.push_back(&b);
  b.ignored_.push_back(&a);
  // A pair the broadphase already made would otherwise keep colliding until the two part.
  if (a.inWorld_ && b.inWorld_ && a.inWorld_->getBroadphaseHandle() && b.inWorld_->getBroadphaseHandle()) {
    bullet_->world.getPairCache()->removeOverlappingPair(a.inWorld_->getBroadphaseHandle(),
                                                         b.inWorld_->getBroadphaseHandle(), &bullet_->dispatcher);
  }
}

bool PhysicsSystem::GetIgnoreCollision(const Collider& a, const Collider& b) const { return a.IgnoresCollisionWith(b); }

}  // namespace engine
