#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
bool Exists(HandleId id) { return HandleTable::Instance().Exists(id); }
bool OwesDisable(Lifecycle from) { return from == Lifecycle::Enabled || from == Lifecycle::Started; }
}  // namespace

World::World(SequenceScheduler& sequences, const TimeState& time)
    : sequences_(sequences),
      time_(time),
      objects_(&GameObject::worldSlot_, 1024),
      updateList_(&Component::updateSlot_, 1024),
      fixedUpdateList_(&Component::fixedUpdateSlot_, 256),
      lateUpdateList_(&Component::lateUpdateSlot_, 256) {
  startQueue_.reserve(256);
  waitingForBuild_.reserve(256);
  activationScratch_.reserve(256);
  takedowns_.reserve(256);
  objectTakedowns_.reserve(256);
}

World::~World() { DestroyAll(); }

GameObject& World::CreateObject(std::string name, Transform* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& created = *object;
  objects_.Add(std::move(object));
  if (parent) created.transform_.SetParent(parent, false);
  return created;
}

GameObject& World::Instantiate(const Prefab& prefab, Transform* parent) {
  BeginBuild();
  GameObject& copy = CreateObject(prefab.name + "(Clone)", parent);
  if (prefab.build) {
    prefab.build(copy);
  } else {
    Log::Warning("Prefab '{}' has nothing to build; its copy is an empty object", prefab.name);
  }
  EndBuild();
  return copy;
}

GameObject& World::Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
  BeginBuild();
  GameObject& copy = Instantiate(prefab, parent);
  copy.transform().SetPositionAndRotation(position, rotation);
  EndBuild();
  return copy;
}

void World::EndBuild() {
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  // An awake may build more; that build takes only its own entries, after those of this one, and
  // settles them at once.
  const size_t begin = buildStart_;
  for (size_t i = begin; i < waitingForBuild_.size(); ++i) {
    const ComponentEntry entry = waitingForBuild_[i];
    if (Exists(entry.id)) Settle(*entry.component);
  }
  waitingForBuild_.resize(begin);
}

// ---- The lifecycle ----

void World::OnComponentAttached(Component& component) {
  const uint8_t mask = component.callbackMask_;
  if (mask & detail::kUpdateBit) updateList_.Add(&component);
  if (mask & detail::kFixedUpdateBit) fixedUpdateList_.Add(&component);
  if (mask & detail::kLateUpdateBit) lateUpdateList_.Add(&component);
  if (component.gameObject_->destroyRequested_) {
    // Added to an object on its way out: it goes with it and owes nothing.
    component.lifecycle_ = Lifecycle::BeingDestroyed;
    HandleTable::Instance().MarkDead(component.handle_);
    return;
  }
  Settle(component);
}

void World::Settle(Component& component) {
  if (component.beingDestroyed()) return;  // only its take-down is left
  if (&component == waking_) return;       // its awake is running; it is settled once that returns
  if (!component.gameObject_->activeInHierarchy_) {
    if (component.switchedOn()) Disable(component);
    sequences_.StopAllOwnedBy(component);  // switching the object off ends them
    return;
  }
  if (building()) {
    // Awake and enable wait for the build to close; a disable does not.
    if (component.switchedOn() && !component.enabled_) {
      Disable(component);
    } else if (component.lifecycle_ == Lifecycle::Created || (component.enabled_ && !component.switchedOn())) {
      waitingForBuild_.push_back({&component, component.handle_});
    }
    return;
  }
  if (component.lifecycle_ == Lifecycle::Created) {
    component.lifecycle_ = Lifecycle::Awake;
    Component* const outer = waking_;  // an awake may build objects whose awake runs inside it
    waking_ = &component;
    component.Awake();
    waking_ = outer;
    Settle(component);  // awake may have switched it or its object off, or destroyed it
    return;
  }
  const bool ruleHolds = component.isActiveAndEnabled();
  if (ruleHolds && !component.switchedOn()) {
    Enable(component);
  } else if (!ruleHolds && component.switchedOn()) {
    Disable(component);
  }
}

void World::Enable(Component& component) {
  if (component.lifecycle_ == Lifecycle::Disabled) {
    component.lifecycle_ = Lifecycle::Started;
  } else {
    component.lifecycle_ = Lifecycle::Enabled;
    startQueue_.push_back({&component, component.handle_});
  }
  component.OnEnable();
}

void World::Disable(Component& component) {
  component.lifecycle_ = component.lifecycle_ == Lifecycle::Started ? Lifecycle::Disabled : Lifecycle::Awake;
  component.OnDisable();
}

void World::PropagateActivation(GameObject& object) {
  const Transform* parent = object.transform_.parent();
  const bool active = object.activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
  if (active == object.activeInHierarchy_) return;
  // First the flags of the whole subtree, then the components in order. A callback may switch things
  // again or move objects around; that runs its own propagation, and settling reads the flags as they
  // are then, so nothing here depends on the hierarchy staying put.
  const size_t begin = activationScratch_.size();
  MarkSubtree(object, active);
  for (size_t i = begin; i < activationScratch_.size(); ++i) {
    const ComponentEntry entry = activationScratch_[i];
    if (Exists(entry.id)) Settle(*entry.component);
  }
  activationScratch_.resize(begin);
}

void World::MarkSubtree(GameObject& object, bool active) {
  object.activeInHierarchy_ = active;
  for (const auto& component : object.components_) activationScratch_.push_back({component.get(), component->handle_});
  for (Transform* child : object.transform_.children_) {
    GameObject& below = child->gameObject();
    if (below.activeSelf_ && below.activeInHierarchy_ != active) MarkSubtree(below, active);
  }
}

// ---- Frame passes ----

template <class Call>
void World::RunPass(OrderedSlots<Component>& list, Call call) {
  ++passDepth_;
  for (size_t i = 0; i < list.size(); ++i) {
    Component* component = list[i];
    if (component && component->lifecycle_ == Lifecycle::Started && component->isActiveAndEnabled()) call(*component);
  }
  --passDepth_;
}

void World::RunFixedUpdate() {
  RunPass(fixedUpdateList_, [](Component& component) { component.FixedUpdate(); });
}

void World::RunStarts() {
  // Components enabled during this pass start in it too.
  ++passDepth_;
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    const ComponentEntry entry = startQueue_[i];
    if (!Exists(entry.id)) continue;
    Component& component = *entry.component;
    if (component.lifecycle_ != Lifecycle::Enabled || !component.isActiveAndEnabled()) continue;
    component.lifecycle_ = Lifecycle::Started;
    component.Start();
  }
  startQueue_.clear();
  --passDepth_;
}

void World::RunUpdate() {
  RunPass(updateList_, [](Component& component) { component.Update(); });
}

void World::RunLateUpdate() {
  RunPass(lateUpdateList_, [](Component& component) { component.LateUpdate(); });
}

template <class Call>
void World::SendToSwitchedOn(Call call) {
  ++passDepth_;
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* object = objects_[i];
    if (object == nullptr || !object->activeInHierarchy_) continue;
    // By index: a receiver may add components.
    for (size_t c = 0; c < object->components_.size(); ++c) {
      Component& component = *object->components_[c];
      if (component.switchedOn() && component.isActiveAndEnabled()) call(component);
    }
  }
  --passDepth_;
}

void World::SendApplicationPause(bool paused) {
  SendToSwitchedOn([paused](Component& component) { component.OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool focused) {
  SendToSwitchedOn([focused](Component& component) { component.OnApplicationFocus(focused); });
}

// ---- Finding ----

GameObject* World::Find(std::string_view name) const {
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* object = objects_[i];
    if (object && object->activeInHierarchy_ && !object->destroyRequested_ && object->name_ == name) return object;
  }
  return nullptr;
}

void World::DontDestroyOnLoad(GameObject& object) { object.transform_.root().gameObject().persistent_ = true; }

// ---- Destroy ----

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
