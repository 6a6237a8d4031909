#pragma once
// The physics world on Bullet: colliders and rigid bodies enter it while they are enabled on an
// active object, follow their objects' transforms, step once per fixed step of 0.02 s, report
// trigger enters after the step, and answer ray casts. Game code uses the Physics facade.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

class btCollisionObject;
class btDiscreteDynamicsWorld;
class btTransform;

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;

class PhysicsSystem : public EngineSystem {
 public:
  // Longest ray a cast follows, in metres; an unlimited cast stops here.
  static constexpr float kMaxRayLength = 10000.0f;

  PhysicsSystem();
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // One step of the simulation, then the objects of moving bodies follow, then trigger enters.
  void OnFixedStep(float fixedDeltaTime) override;

  // The nearest solid collider on a layer of `layerMask` along the ray within `maxDistance` metres.
  // Trigger volumes and colliders whose destroy was asked for are skipped. `hit` may be nullptr.
  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
               LayerMaskBits layerMask);

  // Colliders that ignore each other neither collide nor trigger each other. The pair is kept until
  // one of them is destroyed.
  void IgnoreCollision(Collider& a, Collider& b, bool ignore);
  bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

  Vector3 gravity() const;
  void SetGravity(const Vector3& gravity);

  // Gives the Bullet world the objects' current poses; steps and queries do this themselves.
  void SyncTransforms();
  // The Bullet world itself, for benchmarks that compare against calling Bullet directly. Call
  // SyncTransforms first so it agrees with the objects.
  btDiscreteDynamicsWorld& bulletWorld();
  size_t colliderCount() const { return colliders_.size(); }
  size_t rigidbodyCount() const { return bodies_.size(); }

  // Whether two colliders may touch: both in the world, not one object, not ignoring each other,
  // not parts of one rigid body.
  static bool MayInteract(const Collider& a, const Collider& b);

 private:
  friend class CharacterController;
  friend class Collider;
  friend class Rigidbody;
  struct Bullet;
  struct Enter {
    Collider* trigger;
    Collider* other;
  };

  // Registration, from the components' enable and disable.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  // Picks the body's shape collider again and re-adds it with its settings.
  void RebindBody(Rigidbody& body);
  void ReaddBody(Rigidbody& body);
  void AddStandIn(Collider& collider);

  // Poses and shapes.
  void SyncCollider(Collider& collider);
  void SyncBody(Rigidbody& body);
  void ReplaceShape(Collider& collider);
  void FollowBodies();
  static void ApplyBodySettings(Rigidbody& body);
  static void ClampSpin(Rigidbody& body);
  static btTransform ColliderWorldTransform(const Collider& collider);

  // Triggers (PhysicsTriggers.cpp).
  void FindTriggerEnters();
  void SendTriggerEnters();
  void ForgetOverlaps(Collider& collider);
  // Marks the colliders whose pose or shape in the world changed since the last trigger pass.
  void NoteMovedColliders();
  // Which colliders may touch changed (ignored pairs, rigid bodies): every trigger tests anew.
  void ForgetTriggerVerdicts() { interactionChanged_ = true; }

  std::unique_ptr<Bullet> bullet_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> overlapScratch_;
  std::vector<Enter> enters_;
  uint64_t triggerPass_ = 0;               // trigger passes so far, one per fixed step
  uint64_t interactionChangedInPass_ = 0;  // the last pass after a change of which colliders may touch
  bool interactionChanged_ = false;
};

}  // namespace engine
