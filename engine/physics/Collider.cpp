/*
 * Holds a collider's settings and its lazily built Bullet shape, and hands registration and poses
 * to PhysicsSystem. Setters either push the surface straight to the Bullet object in the world or
 * mark the shape stale, and the next sync rebuilds it.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() = default;

// The members still exist here, so the world lets go of the Bullet object and shape before they
// are freed. Partners in ignored pairs hold raw pointers back, which go too.
Collider::~Collider() {
  if (system_) system_->RemoveCollider(*this);
  for (Collider* other : ignored_) std::erase(other->ignored_, this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  // A different kind of collider: it leaves the world and comes back, so triggers see it anew.
  if (PhysicsSystem* system = system_) {
    // RemoveCollider clears system_, hence the local copy.
    system->RemoveCollider(*this);
    system->AddCollider(*this);
  }
}

void Collider::SetCenter(const Vector3& center) {
  center_ = center;
  MarkShapeChanged();
}

void Collider::SetFriction(float friction) {
  // The negated comparison also catches NaN.
  if (!(friction >= 0.0f) || !std::isfinite(friction)) {
    Log::Warning("Collider on '{}' was given friction {}; it uses 0", gameObject().name(), friction);
    friction = 0.0f;
  }
  friction_ = friction;
  if (inWorld_) ApplySurface(*inWorld_);
}

void Collider::SetRestitution(float restitution) {
  // NaN is handled apart because clamp would pass it through. It also differs from whatever it is
  // compared with, so the warning below still fires.
  const float held = std::isnan(restitution) ? 0.0f : std::clamp(restitution, 0.0f, 1.0f);
  if (held != restitution) {
    Log::Warning("Collider on '{}' was given restitution {}; it uses {}", gameObject().name(), restitution, held);
  }
  restitution_ = held;
  if (inWorld_) ApplySurface(*inWorld_);
}

void Collider::ApplySurface(btCollisionObject& object) const {
  object.setFriction(friction_);
  object.setRestitution(restitution_);
}

// The nearest Rigidbody ends the walk even when it is disabled: the result is then nullptr, not a
// body further up.
Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
    if (auto* body = t->gameObject().GetComponent<Rigidbody>()) return body->isActiveAndEnabled() ? body : nullptr;
  }
  return nullptr;
}

Bounds Collider::bounds() const {
  if (system_) {
    // A registered collider is synced through the system, because replacing its shape directly
    // would leave the world holding a freed one.
    system_->SyncCollider(const_cast<Collider&>(*this));
  } else {
    EnsureShape(transform().lossyScale());
  }
  btVector3 low, high;
  shape_->getAabb(PhysicsSystem::ColliderWorldTransform(*this), low, high);
  const Vector3 min = physics_detail::FromBullet(low);
  const Vector3 max = physics_detail::FromBullet(high);
  return {(min + max) * 0.5f, (max - min) * 0.5f};
}

// An object asked to be destroyed can still be registered, so its handle is checked as well.
bool Collider::inPhysicsWorld() const { return inWorld_ != nullptr && HandleTable::Instance().IsAlive(handle()); }

void Collider::OnEnable() { Engine::Current().GetOrAddSystem<PhysicsSystem>().AddCollider(*this); }

void Collider::OnDisable() {
  if (system_) system_->RemoveCollider(*this);
}

// Syncing is skipped while the versions match, so they are zeroed to make the next sync look at
// the shape although the object did not move. A carried collider is synced through its body, whose
// version counts instead.
void Collider::MarkShapeChanged() {
  shapeChanged_ = true;
  syncedVersion_ = 0;
  if (carrier_) carrier_->syncedVersion_ = 0;
}

btCollisionShape* Collider::shape() const { return shape_.get(); }

// Replacing shape_ frees the old shape, so a collider in the world must be taken out of it before
// a rebuild.
void Collider::EnsureShape(const Vector3& scale) const {
  if (shape_ && !shapeChanged_ && scale == shapeScale_) return;
  shape_ = CreateShape(scale);
  shapeScale_ = scale;
  shapeChanged_ = false;
}

bool Collider::IgnoresCollisionWith(const Collider& other) const {
  return std::find(ignored_.begin(), ignored_.end(), &other) != ignored_.end();
}

}  // namespace engine
