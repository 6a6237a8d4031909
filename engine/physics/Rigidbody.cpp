/*
 * Keeps one Bullet body for the component's whole life and registers it with the PhysicsSystem
 * only while enabled. A change of mass, gravity, kinematic or continuous mode re-adds a registered
 * body, while damping, velocities and forces go straight to the Bullet body. Velocity, force and
 * torque calls do nothing on a kinematic body; on others they end by waking it. Calls that depend
 * on the pose sync the body first, so moves made through the transform count.
 */
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

using physics_detail::FromBullet;
using physics_detail::ToBullet;

// The empty shape is made first because the Bullet body keeps a raw pointer to it. With no motion
// state given, Bullet reports no poses by itself; PhysicsSystem carries them to and from the
// transform.
Rigidbody::Rigidbody() : noShape_(std::make_unique<btEmptyShape>()) {
  btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, noShape_.get(), btVector3(0.1f, 0.1f, 0.1f));
  body_ = std::make_unique<btRigidBody>(info);
  PhysicsSystem::ApplyBodySettings(*this);
}

Rigidbody::~Rigidbody() {
  if (system_) system_->RemoveBody(*this);
}

void Rigidbody::SetMass(float kilograms) {
  // Written as a negation so that NaN is caught too: 0, -2 and NaN all become 0.0001, while 0.5 is
  // kept.
  if (!(kilograms > 0.0f)) {
    Log::Warning("Rigidbody on '{}' was given mass {}; it uses 0.0001 kg", gameObject().name(), kilograms);
    kilograms = 1e-4f;
  }
  mass_ = kilograms;
  SettingsChanged();
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  isKinematic_ = kinematic;
  SettingsChanged();
}

void Rigidbody::SetContinuousCollision(bool continuous) {
  continuous_ = continuous;
  SettingsChanged();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = drag;
  // Bullet takes both dampings in one call, so the unchanged one is passed along; no re-add is
  // needed.
  body_->setDamping(drag_, angularDrag_);
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  body_->setDamping(drag_, angularDrag_);
}

Vector3 Rigidbody::velocity() const { return FromBullet(body_->getLinearVelocity()); }

void Rigidbody::SetVelocity(const Vector3& velocity) {
  if (isKinematic_) return;
  body_->setLinearVelocity(ToBullet(velocity));
  // Bullet does not move a sleeping body, so without this the new velocity would have no effect.
  WakeUp();
}

Vector3 Rigidbody::angularVelocity() const { return FromBullet(body_->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const Vector3& radiansPerSecond) {
  if (isKinematic_) return;
  body_->setAngularVelocity(ToBullet(radiansPerSecond));
  PhysicsSystem::ClampSpin(*this);
  WakeUp();
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
  maxAngularVelocity_ = radiansPerSecond < 0.0f ? 0.0f : radiansPerSecond;
  PhysicsSystem::ClampSpin(*this);
}

Vector3 Rigidbody::position() const {
  if (!system_) return transform().position();
  system_->SyncBody(const_cast<Rigidbody&>(*this));
  return transform().position();
}

Quaternion Rigidbody::rotation() const {
  if (!system_) return transform().rotation();
  system_->SyncBody(const_cast<Rigidbody&>(*this));
  return transform().rotation();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (isKinematic_) return;
  switch (mode) {
    case ForceMode::Force:
      body_->applyCentralForce(ToBullet(force));
      break;
    case ForceMode::Acceleration:
      // Bullet divides force by mass during the step, so multiplying here cancels it: 3 m/s² on a
      // 2 kg body is applied as 6 N.
      body_->applyCentralForce(ToBullet(force * mass_));
      break;
    case ForceMode::Impulse:
      body_->applyCentralImpulse(ToBullet(force));
      break;
    case ForceMode::VelocityChange:
      body_->setLinearVelocity(body_->getLinearVelocity() + ToBullet(force));
      break;
  }
  WakeUp();
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (isKinematic_) return;
  if (system_) system_->SyncBody(*this);  // the inertia in world axes follows the current pose
  switch (mode) {
    case ForceMode::Force:
      body_->applyTorque(ToBullet(torque));
      break;
    case ForceMode::Acceleration: {
      const btMatrix3x3& inverseInertia = body_->getInvInertiaTensorWorld();
      // Torque is inertia times angular acceleration, and inverting the inverse tensor gives the
      // inertia: with 2 on its diagonal, 3 rad/s² needs a torque of 1.5. A zero determinant has no
      // inverse, so the request is dropped.
      if (inverseInertia.determinant() != 0.0f) body_->applyTorque(inverseInertia.inverse() * ToBullet(torque));
      break;
    }
    case ForceMode::Impulse:
      body_->applyTorqueImpulse(ToBullet(torque));
      break;
    case ForceMode::VelocityChange:
      body_->setAngularVelocity(body_->getAngularVelocity() + ToBullet(torque));
      break;
  }
  PhysicsSystem::ClampSpin(*this);
  WakeUp();
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  if (system_) system_->SyncBody(const_cast<Rigidbody&>(*this));
  // Bullet expects the point relative to the centre of mass, in world axes, and adds spin cross
  // offset to the linear velocity. Spinning at 2 rad/s about y, a point 1 m along x gains (0, 0,
  // -2) m/s.
  const btVector3 offset = ToBullet(worldPoint) - body_->getCenterOfMassPosition();
  return FromBullet(body_->getVelocityInLocalPoint(offset));
}

bool Rigidbody::IsSleeping() const { return body_->getActivationState() == ISLAND_SLEEPING; }

// Passing true forces activation, which Bullet would otherwise refuse for static and kinematic
// bodies.
void Rigidbody::WakeUp() { body_->activate(true); }

void Rigidbody::OnEnable() { Engine::Current().GetOrAddSystem<PhysicsSystem>().AddBody(*this); }

void Rigidbody::OnDisable() {
  if (system_) system_->RemoveBody(*this);
}

void Rigidbody::SettingsChanged() {
  if (system_) {
    system_->ReaddBody(*this);
  } else {
    PhysicsSystem::ApplyBodySettings(*this);
  }
}

}  // namespace engine
