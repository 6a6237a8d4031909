#pragma once
// A collision shape on an object that follows the object's transform: solid, or a trigger volume
// that reports the solid colliders entering it. The shapes are BoxCollider, SphereCollider,
// CapsuleCollider and MeshCollider (Colliders.h) and CharacterController.
//
// A collider is in the physics world while it is enabled on an active object; its layer is its
// object's layer. Shape sizes are in the object's local units and scale with its world scale.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsSystem;
class Rigidbody;
namespace physics_detail {
struct TriggerOverlaps;
}

// An axis-aligned box in world space.
struct Bounds {
  Vector3 center{0.0f};
  Vector3 extents{0.0f};  // half the size on each axis
  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
};

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  // A trigger volume lets everything through, is skipped by ray casts and tells the components of
  // its object (and of the entering collider's object) through OnTriggerEnter.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // The shape's centre in the object's local space.
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);

  // The surface. Friction: 0 slides like ice, 1 and more grips; default 0.5. Restitution: the share of
  // the speed into a contact that comes back out of it, 0 (default, no bounce) to 1. Where two
  // colliders touch, the contact's friction is the geometric mean of theirs (0 on either side slides)
  // and its restitution the larger of theirs (a bouncing case bounces off any floor).
  float friction() const { return friction_; }
  void SetFriction(float friction);  // below 0 is taken as 0, with a warning
  float restitution() const { return restitution_; }
  void SetRestitution(float restitution);  // held to 0 to 1, with a warning

  // The enabled rigid body on this object or the nearest parent that has one; nullptr for none.
  Rigidbody* attachedRigidbody() const;
  // The world-space box around the shape as the object stands now.
  Bounds bounds() const;
  // Whether ray casts and triggers can meet it now: in the world and not asked to be destroyed.
  bool inPhysicsWorld() const;
  // Whether Physics::IgnoreCollision was asked for this pair.
  bool IgnoresCollisionWith(const Collider& other) const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The shape for an object of world scale `scale`, around its own origin (the centre is placed apart).
  virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const = 0;
  // A size changed: the shape is rebuilt before the next step or query.
  void MarkShapeChanged();
  btCollisionShape* shape() const;
  // The world the collider is registered with, or nullptr while it is out of it.
  PhysicsSystem* physicsSystem() const { return system_; }

 private:
  friend class PhysicsSystem;
  friend struct physics_detail::TriggerOverlaps;
  friend class Rigidbody;

  // Builds the shape when it is missing, marked changed or made for another scale.
  void EnsureShape(const Vector3& scale) const;

  // Gives the Bullet object that stands for it in the world its friction and restitution.
  void ApplySurface(btCollisionObject& object) const;

  bool isTrigger_ = false;
  Vector3 center_{0.0f};
  float friction_ = 0.5f;
  float restitution_ = 0.0f;

  mutable std::unique_ptr<btCollisionShape> shape_;
  mutable Vector3 shapeScale_{0.0f};
  mutable bool shapeChanged_ = true;
  // Stands for the collider in the world while no rigid body carries its shape.
  std::unique_ptr<btCollisionObject> object_;

  PhysicsSystem* system_ = nullptr;       // set while registered
  Rigidbody* carrier_ = nullptr;          // the rigid body simulated with this shape, if any
  btCollisionObject* inWorld_ = nullptr;  // object_ or the carrier's body, while in the world
  uint64_t syncedVersion_ = 0;            // transform version last given to the world
  std::vector<Collider*> ignored_;        // colliders it never collides with (both sides keep the pair)
  std::vector<Collider*> inside_;         // for a trigger: the solid colliders inside it after the last step
  // What the trigger test last saw of it in the world. A pair of colliders that neither moved, changed
  // shape nor left the world since the last step overlaps as it did then, so its contact test is
  // skipped (PhysicsTriggers.cpp).
  float seenPose_[12] = {};
  const void* seenObject_ = nullptr;  // nullptr: not seen since it entered the world
  const void* seenShape_ = nullptr;
  uint64_t movedInPass_ = 0;   // the trigger pass in which its pose or shape last changed
  uint64_t testedInPass_ = 0;  // for a trigger: the last pass that looked for what is inside it
};

}  // namespace engine
