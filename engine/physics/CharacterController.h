#pragma once
// A capsule moved by game code rather than by the simulation, that knows how fast it went.
// Move sweeps the capsule and stops it at the first solid collider in the way (no sliding, steps
// or slopes: the game's controllers are carried, not walked).

#include "engine/physics/Colliders.h"

namespace engine {

class CharacterController : public CapsuleCollider {
 public:
  // Moves by `motion` metres in world space, less what a solid collider in the way leaves room for.
  // Returns whether something was in the way.
  bool Move(const Vector3& motion);
  // The velocity of the last Move, metres per second (zero when the last frame had no time).
  const Vector3& velocity() const { return velocity_; }
  // The gap kept to a collider the capsule stops at, metres.
  float skinWidth = 0.01f;

 private:
  Vector3 velocity_{0.0f};
};

}  // namespace engine
