#include "engine/core/World.h"

#include "engine/core/Log.h"
#include "engine/core/SequenceScheduler.h"

namespace engine {
namespace {
bool Exists(HandleId id) { return HandleTable::Instance().Exists(id); }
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

}  // namespace engine
