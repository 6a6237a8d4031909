/*
 * Builds test objects in layers: MakeObject places a bare object, MakeBox gives it a box collider,
 * MakeTrigger turns such a box into a trigger, and MakeBall adds a sphere and a body. The world
 * creates the objects, and callers get references into it, which they must not use once the object
 * is gone.
 */
#pragma once
// Small scenes for the physics tests: objects with one collider each, placed by hand.

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/VectorExpectations.h"

namespace physics_fixtures {

inline engine::GameObject& MakeObject(engine::World& world, std::string name, const engine::Vector3& position,
                                      int layer = 0) {
  engine::GameObject& object = world.CreateObject(std::move(name));
  object.transform().SetPosition(position);
  object.SetLayer(layer);
  return object;
}

inline engine::BoxCollider& MakeBox(engine::World& world, std::string name, const engine::Vector3& position,
                                    const engine::Vector3& size = engine::Vector3{1.0f}, int layer = 0) {
  auto& box = MakeObject(world, std::move(name), position, layer).AddComponent<engine::BoxCollider>();
  box.SetSize(size);
  return box;
}

// The default 2 m cube reaches 1 m to each side of the position. No layer is passed on, so
// triggers sit on layer 0.
inline engine::BoxCollider& MakeTrigger(engine::World& world, std::string name, const engine::Vector3& position,
                                        const engine::Vector3& size = engine::Vector3{2.0f}) {
  engine::BoxCollider& box = MakeBox(world, std::move(name), position, size);
  box.SetIsTrigger(true);
  return box;
}

// A body with a sphere of radius 0.5, no gravity unless asked for.
inline engine::Rigidbody& MakeBall(engine::World& world, std::string name, const engine::Vector3& position,
                                   bool gravity = false) {
  engine::GameObject& object = MakeObject(world, std::move(name), position);
  object.AddComponent<engine::SphereCollider>();
  auto& body = object.AddComponent<engine::Rigidbody>();
  // Set in both cases, so a test does not depend on the component's own default.
  body.SetUseGravity(gravity);
  return body;
}

// Physics settles to a millimetre.
inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance = 1e-3f) {
  // The namespace must be spelled out: an unqualified call would find this function again and
  // never return.
  testing_support::ExpectNear(actual, expected, tolerance);
}

}  // namespace physics_fixtures
