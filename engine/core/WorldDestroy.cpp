// World: destroy, deferred to the end of the frame and carried out in rounds.

#include <algorithm>

#include "engine/core/SequenceScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {
bool OwesDisable(Lifecycle from) { return from == Lifecycle::Enabled || from == Lifecycle::Started; }
}  // namespace

void World::Destroy(GameObject& object) {
  if (!object.destroyRequested_) MarkForDestroy(object);
}

void World::Destroy(GameObject& object, float delaySeconds) {
  if (delaySeconds <= 0.0f) {
    Destroy(object);
    return;
  }
  timedDestroys_.push_back({&object, object.handle_, time_.time() + delaySeconds});
}

void World::Destroy(Component& component) { MarkForDestroy(component, true); }

void World::MarkForDestroy(GameObject& object) {
  object.destroyRequested_ = true;
  HandleTable::Instance().MarkDead(object.handle_);
  objectTakedowns_.push_back(&object);
  for (const auto& component : object.components_) MarkForDestroy(*component, false);
  // Each object below is queued too: one moved out from under its parent before the end of the frame
  // still goes.
  for (Transform* child : object.transform_.children_) {
    if (!child->gameObject().destroyRequested_) MarkForDestroy(child->gameObject());
  }
}

void World::MarkForDestroy(Component& component, bool alone) {
  if (component.beingDestroyed()) return;
  takedowns_.push_back({&component, component.handle_, component.lifecycle_, alone});
  component.lifecycle_ = Lifecycle::BeingDestroyed;
  HandleTable::Instance().MarkDead(component.handle_);
}

void World::ProcessDueTimedDestroys() {
  if (timedDestroys_.empty()) return;
  const double now = time_.time();
  std::erase_if(timedDestroys_, [&](const TimedDestroy& timed) {
    if (!HandleTable::Instance().IsAlive(timed.id)) return true;
    if (now + 1e-7 < timed.at) return false;
    Destroy(*timed.object);
    return true;
  });
}

void World::FlushDestroys() {
  ProcessDueTimedDestroys();
  // Rounds: the callbacks of one round may ask for more destroys, which make the next.
  size_t begin = 0;
  size_t objectsBegin = 0;
  while (begin < takedowns_.size() || objectsBegin < objectTakedowns_.size()) {
    const size_t end = takedowns_.size();
    const size_t objectsEnd = objectTakedowns_.size();
    TakeDown(begin, end, objectsBegin, objectsEnd);
    begin = end;
    objectsBegin = objectsEnd;
  }
  takedowns_.clear();
  objectTakedowns_.clear();
  CompactBetweenPasses();
}

void World::TakeDown(size_t begin, size_t end, size_t objectsBegin, size_t objectsEnd) {
  // Every disable of the round, then every destroy, in the order they were asked for. Each entry
  // holds its component, so a callback that moves objects around cannot cost another one its turn;
  // nothing is freed before the round's last callback.
  for (size_t i = begin; i < end; ++i) {
    const Takedown entry = takedowns_[i];
    if (OwesDisable(entry.from)) entry.component->OnDisable();
  }
  for (size_t i = begin; i < end; ++i) {
    const Takedown entry = takedowns_[i];
    if (entry.from != Lifecycle::Created) entry.component->OnDestroy();
  }
  for (size_t i = begin; i < end; ++i) {
    const Takedown entry = takedowns_[i];
    entry.component->lifecycle_ = Lifecycle::Destroyed;
    if (!entry.alone) continue;  // freed with its object
    Component& component = *entry.component;
    GameObject& owner = *component.gameObject_;
    Forget(component);
    std::erase_if(owner.components_, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
  }
  // Children before their parents (the reverse of the order they were marked in), so each leaves
  // the end of its parent's list.
  for (size_t i = objectsEnd; i > objectsBegin; --i) Free(*objectTakedowns_[i - 1]);
}

void World::Free(GameObject& object) {
  // A child put under it after its destroy was asked for goes with it, in the next round.
  auto& children = object.transform_.children_;
  while (!children.empty()) {
    Transform* child = children.back();
    child->DetachFromParent();
    if (!child->gameObject().destroyRequested_) MarkForDestroy(child->gameObject());
  }
  object.transform_.DetachFromParent();
  for (const auto& component : object.components_) {
    component->lifecycle_ = Lifecycle::Destroyed;
    Forget(*component);
  }
  object.components_.clear();
  objects_.Take(object);  // the object's memory goes here
}

void World::Forget(Component& component) {
  sequences_.StopAllOwnedBy(component);
  if (component.updateSlot_ != Component::kNoSlot) updateList_.Take(component);
  if (component.fixedUpdateSlot_ != Component::kNoSlot) fixedUpdateList_.Take(component);
  if (component.lateUpdateSlot_ != Component::kNoSlot) lateUpdateList_.Take(component);
  component.updateSlot_ = component.fixedUpdateSlot_ = component.lateUpdateSlot_ = Component::kNoSlot;
  HandleTable::Instance().Release(component.handle_);  // queued entries naming it read as gone
}

void World::CompactBetweenPasses() {
  if (passDepth_ > 0) return;
  objects_.CompactIfSparse();
  updateList_.CompactIfSparse();
  fixedUpdateList_.CompactIfSparse();
  lateUpdateList_.CompactIfSparse();
}

void World::DestroySceneObjects() {
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* object = objects_[i];
    if (object && object->transform_.parent() == nullptr && !object->persistent_) Destroy(*object);
  }
  FlushDestroys();
}

void World::DestroyAll() {
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* object = objects_[i];
    if (object && object->transform_.parent() == nullptr) Destroy(*object);
  }
  FlushDestroys();
  timedDestroys_.clear();
}

}  // namespace engine
