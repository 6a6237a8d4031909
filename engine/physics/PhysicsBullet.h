#pragma once
// The Bullet objects behind PhysicsSystem, shared by its source files.

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsSystem.h"

namespace engine {

// Keeps ignored pairs and the colliders of one body from ever becoming a broadphase pair.
class ColliderPairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

struct PhysicsSystem::Bullet {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  ColliderPairFilter filter;
};

// The collider a Bullet object stands for, or nullptr for a body without a shape.
inline Collider* ColliderOf(const btCollisionObject* object) {
  return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

}  // namespace engine
