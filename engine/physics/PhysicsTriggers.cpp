#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBullet.h"

namespace engine {
namespace physics_detail {

// Collects the solid colliders that overlap one trigger volume. A candidate that sat still with the
// trigger since the last pass keeps its verdict of then, without a contact test: the overlap of two
// shapes depends on nothing but their poses.
struct TriggerOverlaps : btCollisionWorld::ContactResultCallback {
  TriggerOverlaps(const Collider& volume, std::vector<Collider*>& found, bool volumeStill, uint64_t pass)
      : trigger(volume), overlaps(found), triggerStill(volumeStill), thisPass(pass) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    Collider* other = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (other == nullptr || other->isTrigger()) return false;
    if (!triggerStill || other->movedInPass_ == thisPass) return PhysicsSystem::MayInteract(trigger, *other);
    const auto& before = trigger.inside_;
    if (std::find(before.begin(), before.end(), other) != before.end() && PhysicsSystem::MayInteract(trigger, *other)) {
      Add(other);
    }
    return false;
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                           const btCollisionObjectWrapper* second, int, int) override {
    if (point.getDistance() > 0.0f) return 0.0f;  // near, not touching
    const btCollisionObject* a = first->getCollisionObject();
    const btCollisionObject* b = second->getCollisionObject();
    Add(ColliderOf(ColliderOf(a) == &trigger ? b : a));
    return 0.0f;
  }

  void Add(Collider* other) const {
    if (other && std::find(overlaps.begin(), overlaps.end(), other) == overlaps.end()) overlaps.push_back(other);
  }

  // Whether the collider's object in the world stands, and is shaped, otherwise than when last seen.
  static bool TakeMove(Collider& collider, const btCollisionObject& object) {
    float pose[12];
    const btTransform& transform = object.getWorldTransform();
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) pose[row * 3 + column] = transform.getBasis()[row][column];
      pose[9 + row] = transform.getOrigin()[row];
    }
    const void* shape = object.getCollisionShape();
    if (collider.seenObject_ == &object && collider.seenShape_ == shape &&
        std::memcmp(pose, collider.seenPose_, sizeof pose) == 0) {
      return false;
    }
    std::memcpy(collider.seenPose_, pose, sizeof pose);
    collider.seenObject_ = &object;
    collider.seenShape_ = shape;
    return true;
  }

  const Collider& trigger;
  std::vector<Collider*>& overlaps;
  const bool triggerStill;  // the trigger and the set of pairs that may touch are as in the last pass
  const uint64_t thisPass;
};

}  // namespace physics_detail

namespace {

void TellComponents(GameObject& object, Collider& other) {
  // By index: a receiver may add components.
  for (size_t i = 0; i < object.components().size(); ++i) {
    Component& component = *object.components()[i];
    if (component.isActiveAndEnabled()) component.OnTriggerEnter(other);
  }
}

}  // namespace

void PhysicsSystem::NoteMovedColliders() {
  ++triggerPass_;
  if (interactionChanged_) {
    interactionChangedInPass_ = triggerPass_;
    interactionChanged_ = false;
  }
  for (Collider* collider : colliders_) {
    if (collider->inWorld_ && physics_detail::TriggerOverlaps::TakeMove(*collider, *collider->inWorld_)) {
      collider->movedInPass_ = triggerPass_;
    }
  }
}

void PhysicsSystem::FindTriggerEnters() {
  enters_.clear();
  NoteMovedColliders();
  for (Collider* trigger : colliders_) {
    if (!trigger->isTrigger_ || trigger->inWorld_ == nullptr) continue;
    const bool still = trigger->testedInPass_ + 1 == triggerPass_ && trigger->movedInPass_ != triggerPass_ &&
                       interactionChangedInPass_ != triggerPass_;
    trigger->testedInPass_ = triggerPass_;
    overlapScratch_.clear();
    physics_detail::TriggerOverlaps overlaps(*trigger, overlapScratch_, still, triggerPass_);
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
  collider.seenObject_ = nullptr;  // seen anew when it comes back
  for (Collider* trigger : colliders_) std::erase(trigger->inside_, &collider);
  for (Enter& enter : enters_) {
    if (enter.trigger == &collider || enter.other == &collider) enter = {nullptr, nullptr};
  }
}

}  // namespace engine
