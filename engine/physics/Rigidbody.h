#pragma once
// A body moved by the physics simulation (or, kinematic, by its transform). After each step the
// simulation moves its object's transform. Its shape is the first enabled collider on its own
// object; colliders on child objects move with it and report it as their attached body.
//
// Units: metres, seconds, kilograms; angular velocities in radians per second, world space.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsSystem;

enum class ForceMode : uint8_t {
  Force,           // newtons, spread over the next step
  Acceleration,    // metres per second squared, spread over the next step, whatever the mass
  Impulse,         // newton seconds, at once
  VelocityChange,  // metres per second, at once, whatever the mass
};

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float kilograms);  // default 1; values of 0 or less are taken as 1e-4 with a warning
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  // Moved only by its transform; pushes bodies and is not pushed.
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  // Swept tests each step, so fast small bodies (bullets, cases) do not pass through thin walls.
  bool continuousCollision() const { return continuous_; }
  void SetContinuousCollision(bool continuous);
  // Linear and angular damping per second, defaults 0 and 0.05.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  Vector3 velocity() const;
  void SetVelocity(const Vector3& velocity);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& radiansPerSecond);
  // The fastest the body may spin, default 7 radians per second.
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond);

  // The body's pose in the simulation (its object's pose when game code moved the object since).
  Vector3 position() const;
  Quaternion rotation() const;

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // A torque given in the body's own axes.
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // The velocity of the body's material at a world point, spin included.
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;
  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Collider;
  friend class PhysicsSystem;

  // Gives the simulation the settings above; the system re-adds the body when they change its kind.
  void SettingsChanged();

  float mass_ = 1.0f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool continuous_ = false;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  float maxAngularVelocity_ = 7.0f;

  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCollisionShape> noShape_;  // used while no collider gives it a shape
  PhysicsSystem* system_ = nullptr;            // set while registered
  Collider* shapeCollider_ = nullptr;          // the collider whose shape it is simulated with
  uint64_t syncedVersion_ = 0;                 // transform version the simulation last agreed with
  bool warnedConcave_ = false;
};

}  // namespace engine
