#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletHeap.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBullet.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using physics_detail::FromBullet;
using physics_detail::ToBullet;

namespace {

constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kStaticMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;

// The comma expression runs the call while the program's globals are initialised; the variable's
// value does not matter.
[[maybe_unused]] const bool kBulletAllocationsRouted = (physics_detail::RouteBulletAllocations(), true);

// How the surfaces of two touching colliders combine (Bullet multiplies both by default, so a bouncy
// case would not bounce off a floor of restitution 0, and two surfaces of 0.5 would grip as 0.25).
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
  // Two surfaces of 0.5 give sqrt(0.25) = 0.5, and a 0 on either side gives 0.
  return std::sqrt(a->getFriction() * b->getFriction());
}
btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return std::max(a->getRestitution(), b->getRestitution());
}

}  // namespace

PhysicsSystem::PhysicsSystem() {
  // Bullet keeps these for the whole process; every world of the game combines surfaces alike.
  gCalculateCombinedFrictionCallback = CombinedFriction;
  gCalculateCombinedRestitutionCallback = CombinedRestitution;
  bullet_ = std::make_unique<Bullet>();
  bullet_->world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
  // The broadphase holds a plain pointer to the filter, which lives in the same Bullet struct as
  // the world.
  bullet_->world.getPairCache()->setOverlapFilterCallback(&bullet_->filter);
  colliders_.reserve(256);
  bodies_.reserve(64);
  overlapScratch_.reserve(16);
  enters_.reserve(16);
}

// Each removal shortens its list, which ends the loops. Colliders go first, so no body is left
// carrying a shape by the time bodies are removed, and bullet_ still exists throughout.
PhysicsSystem::~PhysicsSystem() {
  // Components that outlive the system (the world is normally gone first) just forget it.
  while (!colliders_.empty()) RemoveCollider(*colliders_.back());
  while (!bodies_.empty()) RemoveBody(*bodies_.back());
}

btDiscreteDynamicsWorld& PhysicsSystem::bulletWorld() { return bullet_->world; }

Vector3 PhysicsSystem::gravity() const { return FromBullet(bullet_->world.getGravity()); }

void PhysicsSystem::SetGravity(const Vector3& gravity) {
  bullet_->world.setGravity(ToBullet(gravity));
  // Each body holds its own copy of gravity, so it is applied again, and sleeping bodies are woken
  // to feel the change.
  for (Rigidbody* body : bodies_) {
    ApplyBodySettings(*body);
    body->WakeUp();
  }
}

// The order matters: moves by game code go in before the step, and poses come out before triggers
// are tested, so OnTriggerEnter handlers find the objects where the step left them.
void PhysicsSystem::OnFixedStep(float fixedDeltaTime) {
  SyncTransforms();
  // Exactly one step of the given length: no substeps, no interpolation.
  bullet_->world.stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
  // Clamped after the step, because contacts and torques within it can add spin.
  for (Rigidbody* body : bodies_) ClampSpin(*body);
  FollowBodies();
  FindTriggerEnters();
  SendTriggerEnters();
}

// ---- Registration -------------------------------------------------------------------------------

void PhysicsSystem::AddCollider(Collider& collider) {
  if (collider.system_ == this) return;
  colliders_.push_back(&collider);
  collider.system_ = this;
  collider.EnsureShape(collider.transform().lossyScale());
  Rigidbody* body = collider.gameObject().GetComponent<Rigidbody>();
  if (body && body->system_ == this && body->shapeCollider_ == nullptr) RebindBody(*body);
  if (collider.carrier_ == nullptr) AddStandIn(collider);
}

void PhysicsSystem::RemoveCollider(Collider& collider) {
  if (collider.system_ != this) return;
  std::erase(colliders_, &collider);
  // Cleared before RebindBody, which would otherwise choose this collider again.
  collider.system_ = nullptr;
  if (Rigidbody* carrier = collider.carrier_) {
    collider.carrier_ = nullptr;
    collider.inWorld_ = nullptr;
    carrier->shapeCollider_ = nullptr;
    // The next registered collider on the object takes over the body; with none left the body
    // stays in the world without a shape.
    RebindBody(*carrier);
  } else if (collider.inWorld_) {
    bullet_->world.removeCollisionObject(collider.object_.get());
    collider.inWorld_ = nullptr;
  }
  ForgetOverlaps(collider);
}

void PhysicsSystem::AddBody(Rigidbody& body) {
  if (body.system_ == this) return;
  bodies_.push_back(&body);
  body.system_ = this;
  body.syncedVersion_ = 0;
  ForgetTriggerVerdicts();  // the colliders on and under it now belong to a body
  RebindBody(body);
}

void PhysicsSystem::RemoveBody(Rigidbody& body) {
  if (body.system_ != this) return;
  std::erase(bodies_, &body);
  // Cleared early so that ApplyBodySettings below does not read gravity from a world the body has
  // left.
  body.system_ = nullptr;
  ForgetTriggerVerdicts();
  if (body.body_->isInWorld()) bullet_->world.removeRigidBody(body.body_.get());
  if (Collider* shaped = body.shapeCollider_) {
    body.shapeCollider_ = nullptr;
    shaped->carrier_ = nullptr;
    shaped->inWorld_ = nullptr;
    if (shaped->system_ == this) AddStandIn(*shaped);
  }
  // A body that comes back (a pooled bullet) starts at rest unless it is given a velocity.
  body.body_->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
  body.body_->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
  body.body_->clearForces();
  // With shapeCollider_ now empty, this gives the body its placeholder shape and clears its user
  // pointer, so it no longer refers to the collider.
  ApplyBodySettings(body);
}

void PhysicsSystem::RebindBody(Rigidbody& body) {
  ForgetTriggerVerdicts();
  Collider* chosen = nullptr;
  for (const auto& component : body.gameObject().components()) {
    auto* collider = dynamic_cast<Collider*>(component.get());
    if (collider && collider->system_ == this) {
      chosen = collider;
      break;
    }
  }
  if (chosen != body.shapeCollider_) {
    if (Collider* previous = body.shapeCollider_) {
      previous->carrier_ = nullptr;
      previous->inWorld_ = nullptr;
      if (previous->system_ == this) AddStandIn(*previous);
    }
    if (chosen) {
      if (chosen->inWorld_) bullet_->world.removeCollisionObject(chosen->object_.get());
      chosen->carrier_ = &body;
      chosen->inWorld_ = body.body_.get();
    }
    body.shapeCollider_ = chosen;
  }
  ReaddBody(body);
}

// Takes the body out of the world, refreshes it and puts it back. Bullet fixes the broadphase
// group and mask when a body is added, so a switch between dynamic and kinematic needs this round
// trip.
void PhysicsSystem::ReaddBody(Rigidbody& body) {
  btRigidBody& rigid = *body.body_;
  if (rigid.isInWorld()) bullet_->world.removeRigidBody(&rigid);
  if (Collider* shaped = body.shapeCollider_) {
    shaped->EnsureShape(shaped->transform().lossyScale());
    // Makes the trigger test treat the collider as new, since its shape or body may have changed.
    shaped->seenObject_ = nullptr;
  }
  // Comes before the body is added: it sets the flags that pick the group below, and the gravity
  // flag that addRigidBody reads.
  ApplyBodySettings(body);
  rigid.setCenterOfMassTransform(
      body.shapeCollider_ ? ColliderWorldTransform(*body.shapeCollider_)
                          : btTransform(ToBullet(body.transform().rotation()), ToBullet(body.transform().position())));
  // With both poses equal, a kinematic body gets no velocity from having been placed here.
  rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
  body.syncedVersion_ = body.transform().version();
  if (!body.shapeCollider_) {
    bullet_->world.addRigidBody(&rigid, 0, 0);  // moves under gravity and forces, touches nothing
  } else if (rigid.isStaticOrKinematicObject()) {
    bullet_->world.addRigidBody(&rigid, kStaticGroup, kStaticMask);
  } else {
    bullet_->world.addRigidBody(&rigid, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  }
  // Forced, so a body that slept before it was moved does not hang in the air.
  rigid.activate(true);
}

// Expects the collider to be out of the world, and leaves it there with its shape, surface and
// pose current.
void PhysicsSystem::AddStandIn(Collider& collider) {
  if (!collider.object_) collider.object_ = std::make_unique<btCollisionObject>();
  btCollisionObject& object = *collider.object_;
  collider.EnsureShape(collider.transform().lossyScale());
  object.setCollisionShape(collider.shape_.get());
  object.setUserPointer(&collider);
  collider.ApplySurface(object);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  // Overlaps are still detected, but the solver does not push anything out of the volume.
  if (collider.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object.setCollisionFlags(flags);
  object.setWorldTransform(ColliderWorldTransform(collider));
  // Recorded so that the next sync does not place it a second time.
  collider.syncedVersion_ = collider.transform().version();
  bullet_->world.addCollisionObject(&object, kStaticGroup, kStaticMask);
  collider.inWorld_ = &object;
  collider.seenObject_ = nullptr;
}

// ---- Poses and shapes ---------------------------------------------------------------------------

btTransform PhysicsSystem::ColliderWorldTransform(const Collider& collider) {
  const Transform& t = collider.transform();
  const Quaternion rotation = t.rotation();
  // The centre is scaled, then rotated, then added: an unrotated object at (10, 0, 0) with scale 2
  // and centre (0, 1, 0) puts the shape at (10, 2, 0).
  const Vector3 origin = t.position() + rotation * (collider.center_ * t.lossyScale());
  return btTransform(ToBullet(rotation), ToBullet(origin));
}

void PhysicsSystem::SyncTransforms() {
  for (Collider* collider : colliders_) SyncCollider(*collider);
  // Bodies that carry a collider were handled in the first loop and return early here; this pass
  // is for those without a shape.
  for (Rigidbody* body : bodies_) SyncBody(*body);
}

void PhysicsSystem::SyncCollider(Collider& collider) {
  if (collider.carrier_) {
    SyncBody(*collider.carrier_);
    return;
  }
  const Transform& t = collider.transform();
  if (t.version() == collider.syncedVersion_) return;
  collider.syncedVersion_ = t.version();
  if (collider.shapeChanged_ || t.lossyScale() != collider.shapeScale_) ReplaceShape(collider);
  if (!collider.inWorld_) return;
  collider.inWorld_->setWorldTransform(ColliderWorldTransform(collider));
  // Queries can run between steps, so the broadphase box is moved now instead of at the next step.
  bullet_->world.updateSingleAabb(collider.inWorld_);
}

void PhysicsSystem::SyncBody(Rigidbody& body) {
  const Transform& t = body.transform();
  // Equal versions mean game code has not touched the object since the last exchange, so the
  // simulated pose stands.
  if (t.version() == body.syncedVersion_) return;
  Collider* shaped = body.shapeCollider_;
  if (shaped && (shaped->shapeChanged_ || t.lossyScale() != shaped->shapeScale_)) {
    ReaddBody(body);  // takes the new shape and mass properties, and the pose
    return;
  }
  // Game code moved the object: the body jumps there. A kinematic body keeps its pose of the last
  // step as the interpolation pose, from which the step works out its velocity.
  btRigidBody& rigid = *body.body_;
  rigid.setCenterOfMassTransform(shaped ? ColliderWorldTransform(*shaped)
                                        : btTransform(ToBullet(t.rotation()), ToBullet(t.position())));
  if (!rigid.isKinematicObject()) rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
  body.syncedVersion_ = t.version();
  if (rigid.isInWorld()) bullet_->world.updateSingleAabb(&rigid);
  rigid.activate(true);
}

void PhysicsSystem::ReplaceShape(Collider& collider) {
  // Out of the world while the shape changes, so no pair keeps the old one.
  const bool wasIn = collider.inWorld_ != nullptr;
  if (wasIn) bullet_->world.removeCollisionObject(collider.inWorld_);
  collider.inWorld_ = nullptr;
  collider.EnsureShape(collider.transform().lossyScale());
  if (wasIn) AddStandIn(collider);
}

void PhysicsSystem::FollowBodies() {
  for (Rigidbody* body : bodies_) {
    const btRigidBody& rigid = *body->body_;
    // Bullet did not move these, and writing their pose back would only bump the transform's
    // version.
    if (rigid.isStaticOrKinematicObject() || !rigid.isActive()) continue;
    const btTransform& pose = rigid.getWorldTransform();
    const Quaternion rotation = FromBullet(pose.getRotation());
    Vector3 position = FromBullet(pose.getOrigin());
    Transform& t = body->transform();
    // Undoes ColliderWorldTransform: a body at (10, 2, 0) with centre (0, 1, 0) and scale 2 puts
    // the object back at (10, 0, 0).
    if (const Collider* shaped = body->shapeCollider_) position -= rotation * (shaped->center_ * t.lossyScale());
    t.SetPositionAndRotation(position, rotation);
    // Without this the next sync would take the write for a move by game code and wake the body
    // every step, so it could not fall asleep.
    body->syncedVersion_ = t.version();
  }
}

// Copies every setting of the body and its collider into Bullet. The collider's shape must already
// be built. Safe to repeat for a body in or out of the world, but it does not move the body to
// another broadphase group; ReaddBody does.
void PhysicsSystem::ApplyBodySettings(Rigidbody& body) {
  btRigidBody& rigid = *body.body_;
  Collider* shaped = body.shapeCollider_;
  btCollisionShape* shape = shaped ? shaped->shape_.get() : body.noShape_.get();
  rigid.setCollisionShape(shape);
  rigid.setUserPointer(shaped);
  if (shaped) shaped->ApplySurface(rigid);
  bool kinematic = body.isKinematic_;
  // Bullet does not simulate a triangle mesh as a moving dynamic body and works out no inertia for
  // it.
  if (!kinematic && shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
    if (!body.warnedConcave_) {
      Log::Warning("Rigidbody on '{}' has a mesh collider that is not convex; it moves only as a kinematic body",
                   body.gameObject().name());
      body.warnedConcave_ = true;
    }
    kinematic = true;
  }
  int flags =
      rigid.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                    btCollisionObject::CF_STATIC_OBJECT);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (shaped && shaped->isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  rigid.setCollisionFlags(flags);

  if (kinematic) {
    rigid.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    // A kinematic body must stay awake for Bullet to follow the moves game code makes.
    rigid.setActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (shaped) shape->calculateLocalInertia(body.mass_, inertia);
    if (inertia.isZero()) inertia.setValue(0.1f * body.mass_, 0.1f * body.mass_, 0.1f * body.mass_);
    rigid.setMassProps(body.mass_, inertia);
    // The plain setter leaves DISABLE_DEACTIVATION in place, so a body that was kinematic needs
    // the forced one to be able to sleep again.
    if (rigid.getActivationState() == DISABLE_DEACTIVATION) rigid.forceActivationState(ACTIVE_TAG);
  }
  rigid.updateInertiaTensor();

  if (body.useGravity_) {
    rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    if (body.system_) rigid.setGravity(body.system_->bullet_->world.getGravity());
  } else {
    // Without the flag Bullet would give the body the world's gravity again when it is added.
    rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(btVector3(0.0f, 0.0f, 0.0f));
  }
  rigid.setDamping(body.drag_, body.angularDrag_);

  if (body.continuous_ && shaped) {
    // Sweep when a step moves the body by more than half its smallest size.
    btVector3 low, high;
    shape->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 size = high - low;
    const float smallest = std::min({size.x(), size.y(), size.z()});
    // A shape of 0.2 x 0.2 x 1 is swept once a step moves it more than 0.1, with a sphere of
    // radius 0.08 that fits inside it.
    rigid.setCcdMotionThreshold(0.5f * smallest);
    rigid.setCcdSweptSphereRadius(0.4f * smallest);
  } else {
    // A threshold of 0 turns the sweep off.
    rigid.setCcdMotionThreshold(0.0f);
  }
}

void PhysicsSystem::ClampSpin(Rigidbody& body) {
  btRigidBody& rigid = *body.body_;
  const btVector3 spin = rigid.getAngularVelocity();
  const float limit = body.maxAngularVelocity_;
  // Scales the spin down and keeps its axis: with a limit of 7, (0, 14, 0) becomes (0, 7, 0).
  // Squared lengths save a root, and a zero spin does not pass the test, so it is not normalised.
  if (spin.length2() > limit * limit) rigid.setAngularVelocity(spin.normalized() * limit);
}

}  // namespace engine
