#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBullet.h"

namespace engine {

namespace {

// Collects the solid colliders that overlap one trigger volume.
struct TriggerOverlaps : btCollisionWorld::ContactResultCallback {
  TriggerOverlaps(const Collider& volume, std::vector<Collider*>& found) : trigger(volume), overlaps(found) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Collider* other = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return other != nullptr && !other->isTrigger() && PhysicsSystem::MayInteract(trigger, *other);
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                           const btCollisionObjectWrapper* second, int, int) override {
    if (point.getDistance() > 0.0f) return 0.0f;  // near, not touching
    const btCollisionObject* a = first->getCollisionObject();
    const btCollisionObject* b = second->getCollisionObject();
    Collider* other = ColliderOf(ColliderOf(a) == &trigger ? b : a);
    if (other && std::find(overlaps.begin(), overlaps.end(), other) == overlaps.end()) overlaps.push_back(other);
    return 0.0f;
  }

  const Collider& trigger;
  std::vector<Collider*>& overlaps;
};

void TellComponents(GameObject& object, Collider& other) {
  // By index: a receiver may add components.
  for (size_t i = 0; i < object.components().size(); ++i) {
    Component& component = *object.components()[i];
    if (component.isActiveAndEnabled()) component.OnTriggerEnter(other);
  }
}

}  // namespace

void PhysicsSystem::FindTriggerEnters() {
  enters_.clear();
  for (Collider* trigger : colliders_) {
    if (!trigger->isTrigger_ || trigger->inWorld_ == nullptr) continue;
    overlapScratch_.clear();
    TriggerOverlaps overlaps(*trigger, overlapScratch_);
    bullet_->world.contactTest(trigger->inWorld_, overlaps);
    for (Collider* other : overlapScratch_) {
      const auto& before = trigger->inside_;
      if (std::find(before.begin(), before.end(), other) == before.end()) enters_.push_back({trigger, other});
    }
    // Swapping keeps both buffers, so a steady scene allocates nothing here.
    trigger->inside_.swap(overlapScratch_);
  }
}

void PhysicsSystem::SendTriggerEnters() {
  // Receivers may switch colliders off or ask for destroys; an enter whose collider has left the
  // world since is dropped. Memory stays until the end of the frame, so the pointers hold.
  for (size_t i = 0; i < enters_.size(); ++i) {
    const Enter enter = enters_[i];
    if (enter.trigger == nullptr || enter.other == nullptr) continue;
    if (!enter.trigger->inPhysicsWorld() || !enter.other->inPhysicsWorld()) continue;
    TellComponents(enter.trigger->gameObject(), *enter.other);
    if (!enter.trigger->inPhysicsWorld() || !enter.other->inPhysicsWorld()) continue;
    TellComponents(enter.other->gameObject(), *enter.trigger);
  }
  enters_.clear();
}

void PhysicsSystem::ForgetOverlaps(Collider& collider) {
  collider.inside_.clear();
  for (Collider* trigger : colliders_) std::erase(trigger->inside_, &collider);
  for (Enter& enter : enters_) {
    if (enter.trigger == &collider || enter.other == &collider) enter = {nullptr, nullptr};
  }
}

}  // namespace engine
