#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/core/Time.h"

namespace engine {

World::World(SequenceScheduler& sequences, const TimeState& time) : sequences_(sequences), time_(time) {
  objects_.reserve(1024);
  updateList_.reserve(1024);
  fixedUpdateList_.reserve(256);
  lateUpdateList_.reserve(256);
  startQueue_.reserve(256);
  destroyQueue_.reserve(256);
}

World::~World() { DestroyAll(); }

GameObject& World::CreateObject(std::string name, Transform* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& created = *object;
  created.worldIndex_ = objects_.size();
  objects_.push_back(std::move(object));
  if (parent) {
    created.transform_.SetParent(parent, false);
  }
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
  // Awake may instantiate more; that build takes only its own entries, after those of this one, and
  // runs their callbacks at once.
  const size_t begin = buildStart_;
  for (size_t i = begin; i < pendingAwake_.size(); ++i) {
    Component* component = pendingAwake_[i];
    if (component->destroyRequested_ || !component->gameObject_->activeInHierarchy_) continue;
    Activate(*component);
  }
  if (pendingAwake_.size() > begin) pendingAwake_.resize(begin);  // a destroy meanwhile may have taken some
}

void World::OnComponentAttached(Component& component) {
  const uint8_t mask = component.callbackMask_;
  if (mask & detail::kUpdateBit) updateList_.push_back(&component);
  if (mask & detail::kFixedUpdateBit) fixedUpdateList_.push_back(&component);
  if (mask & detail::kLateUpdateBit) lateUpdateList_.push_back(&component);
  if (building()) {
    pendingAwake_.push_back(&component);
  } else if (component.gameObject_->activeInHierarchy_) {
    Activate(component);
  }
}

void World::Activate(Component& component) {
  if (building()) return;  // EndBuild takes it
  if (!component.awoken_) {
    component.awoken_ = true;
    component.Awake();
  }
  if (component.enabled_ && !component.enableCalled_ && component.gameObject_->activeInHierarchy_) {
    component.enableCalled_ = true;
    component.OnEnable();
    if (!component.started_) startQueue_.push_back(&component);
  }
}

void World::Deactivate(Component& component) {
  if (component.enableCalled_) {
    component.enableCalled_ = false;
    component.OnDisable();
  }
  sequences_.StopAllOwnedBy(&component);
}

void World::PropagateActivation(GameObject& object, bool active) {
  object.activeInHierarchy_ = active;
  if (active && building()) {
    // Components added before this build already had their chance; EndBuild gives it again.
    for (auto& component : object.components_) {
      if (!component->awoken_ || !component->enableCalled_) pendingAwake_.push_back(component.get());
    }
  }
  for (size_t i = 0; i < object.components_.size(); ++i) {
    // A callback that switched the object back has already carried the new state down.
    if (object.activeInHierarchy_ != active) return;
    Component& component = *object.components_[i];
    if (active) {
      Activate(component);
    } else {
      Deactivate(component);
    }
  }
  const auto& children = object.transform_.children();
  for (size_t i = 0; i < children.size();) {
    if (object.activeInHierarchy_ != active) return;
    Transform* visited = children[i];
    GameObject& child = visited->gameObject();
    if (child.activeSelf_ && child.activeInHierarchy_ != active) PropagateActivation(child, active);
    // A callback may have moved the child out from under this object; the next one then sits at i.
    if (i < children.size() && children[i] == visited) ++i;
  }
}

void World::OnComponentEnabledChanged(Component& component) {
  // One not yet woken is taken by its activation (or the build's close) as a whole.
  if (!component.gameObject_->activeInHierarchy_ || !component.awoken_) return;
  if (component.enabled_) {
    if (building()) {
      pendingAwake_.push_back(&component);  // enable waits for the build to close, as awake does
    } else {
      Activate(component);
    }
  } else if (component.enableCalled_) {
    component.enableCalled_ = false;
    component.OnDisable();
  }
}

void World::RunFixedUpdate() {
  for (size_t i = 0; i < fixedUpdateList_.size(); ++i) {
    Component* component = fixedUpdateList_[i];
    if (component && component->started_ && component->isActiveAndEnabled()) component->FixedUpdate();
  }
}

void World::RunStarts() {
  // Components enabled during this pass start in it too.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* component = startQueue_[i];
    if (!component || component->started_ || !component->isActiveAndEnabled()) continue;
    component->started_ = true;
    component->Start();
  }
  startQueue_.clear();
}

void World::RunUpdate() {
  for (size_t i = 0; i < updateList_.size(); ++i) {
    Component* component = updateList_[i];
    if (component && component->started_ && component->isActiveAndEnabled()) component->Update();
  }
}

void World::RunLateUpdate() {
  for (size_t i = 0; i < lateUpdateList_.size(); ++i) {
    Component* component = lateUpdateList_[i];
    if (component && component->started_ && component->isActiveAndEnabled()) component->LateUpdate();
  }
}

void World::SendApplicationPause(bool paused) {
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject& object = *objects_[i];
    if (!object.activeInHierarchy_) continue;
    for (size_t c = 0; c < object.components_.size(); ++c) object.components_[c]->OnApplicationPause(paused);
  }
}

void World::SendApplicationFocus(bool focused) {
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject& object = *objects_[i];
    if (!object.activeInHierarchy_) continue;
    for (size_t c = 0; c < object.components_.size(); ++c) object.components_[c]->OnApplicationFocus(focused);
  }
}

void World::MarkDead(GameObject& object) {
  object.destroyRequested_ = true;
  HandleTable::Instance().MarkDead(object.handle_);
  for (auto& component : object.components_) {
    component->destroyRequested_ = true;
    HandleTable::Instance().MarkDead(component->handle_);
  }
  // Each object below is queued too: one moved out from under its parent before the end of the frame
  // still goes, instead of living on with every reference to it reading empty.
  destroyQueue_.push_back({&object, object.handle_});
  for (Transform* child : object.transform_.children()) MarkDead(child->gameObject());
}

void World::Destroy(GameObject& object) {
  if (object.destroyRequested_) return;
  MarkDead(object);
}

void World::Destroy(GameObject& object, float delaySeconds) {
  if (delaySeconds <= 0.0f) {
    Destroy(object);
    return;
  }
  timedDestroys_.push_back({&object, object.handle_, time_.time() + delaySeconds});
}

void World::Destroy(Component& component) {
  if (component.destroyRequested_) return;
  component.destroyRequested_ = true;
  HandleTable::Instance().MarkDead(component.handle_);
  componentDestroyQueue_.push_back({&component, component.handle_});
}

void World::DontDestroyOnLoad(GameObject& object) { object.transform_.root().gameObject().persistent_ = true; }

GameObject* World::Find(std::string_view name) const {
  for (const auto& object : objects_) {
    if (object->activeInHierarchy_ && !object->destroyRequested_ && object->name_ == name) return object.get();
  }
  return nullptr;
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
  // OnDestroy may ask for more destroys; those are taken in this same pass.
  for (size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
    const PendingComponentDestroy entry = componentDestroyQueue_[i];
    if (HandleTable::Instance().Exists(entry.id)) DestroyComponentNow(*entry.component);
  }
  componentDestroyQueue_.clear();
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    const PendingDestroy entry = destroyQueue_[i];
    if (HandleTable::Instance().Exists(entry.id)) DestroyNow(*entry.object);
    for (size_t j = 0; j < componentDestroyQueue_.size(); ++j) {
      const PendingComponentDestroy component = componentDestroyQueue_[j];
      if (HandleTable::Instance().Exists(component.id)) DestroyComponentNow(*component.component);
    }
    componentDestroyQueue_.clear();
  }
  destroyQueue_.clear();
  if (listsHaveGaps_) {
    std::erase(updateList_, nullptr);
    std::erase(fixedUpdateList_, nullptr);
    std::erase(lateUpdateList_, nullptr);
    listsHaveGaps_ = false;
  }
}

void World::ForgetComponent(Component& component) {
  auto forget = [&](std::vector<Component*>& list) {
    auto found = std::find(list.begin(), list.end(), &component);
    if (found != list.end()) *found = nullptr;
  };
  const uint8_t mask = component.callbackMask_;
  if (mask & detail::kUpdateBit) forget(updateList_);
  if (mask & detail::kFixedUpdateBit) forget(fixedUpdateList_);
  if (mask & detail::kLateUpdateBit) forget(lateUpdateList_);
  forget(startQueue_);
  std::erase(pendingAwake_, &component);
  listsHaveGaps_ = true;
  sequences_.StopAllOwnedBy(&component);
}

void World::DestroyComponentNow(Component& component) {
  if (component.enableCalled_) {
    component.enableCalled_ = false;
    component.OnDisable();
  }
  sequences_.StopAllOwnedBy(&component);
  if (component.awoken_) component.OnDestroy();
  ForgetComponent(component);
  GameObject& owner = *component.gameObject_;
  HandleTable::Instance().Release(component.handle_);
  std::erase_if(owner.components_, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void World::CallOnDestroy(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& component = *object.components_[i];
    sequences_.StopAllOwnedBy(&component);
    if (component.awoken_) component.OnDestroy();
  }
  const auto& children = object.transform_.children();
  for (size_t i = 0; i < children.size();) {
    Transform* visited = children[i];
    CallOnDestroy(visited->gameObject());
    // A destroy callback may have moved the child out from under this object; the next one then sits at i.
    if (i < children.size() && children[i] == visited) ++i;
  }
}

void World::DestroyNow(GameObject& object) {
  if (object.activeInHierarchy_) PropagateActivation(object, false);
  CallOnDestroy(object);
  object.transform_.DetachFromParent();
  Free(object);
}

void World::Free(GameObject& object) {
  // Children first; detach each so the parent's list shrinks as we go.
  while (!object.transform_.children_.empty()) {
    Transform* child = object.transform_.children_.back();
    child->DetachFromParent();
    Free(child->gameObject());
  }
  for (auto& component : object.components_) {
    ForgetComponent(*component);
    HandleTable::Instance().Release(component->handle_);
  }
  object.components_.clear();
  // Swap-remove from the object list.
  const size_t index = object.worldIndex_;
  if (index != objects_.size() - 1) {
    std::swap(objects_[index], objects_.back());
    objects_[index]->worldIndex_ = index;
  }
  objects_.pop_back();
}

void World::DestroySceneObjects() {
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject& object = *objects_[i];
    if (object.transform_.parent() == nullptr && !object.persistent_) Destroy(object);
  }
  FlushDestroys();
}

void World::DestroyAll() {
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject& object = *objects_[i];
    if (object.transform_.parent() == nullptr) Destroy(object);
  }
  FlushDestroys();
  timedDestroys_.clear();
}

}  // namespace engine
