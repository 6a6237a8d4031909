#pragma once
// Every live object of the running game, the per-frame callback passes, and deferred destroy.
//
// One place decides a component's lifecycle (Settle): whenever its enabled flag, its object's
// activity or its destroy changes, the component is brought in line with the rule that a callback
// runs only on a component that is enabled, on an active object, and not being destroyed.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/OrderedSlots.h"
#include "engine/core/Prefab.h"

namespace engine {

class SequenceScheduler;
class TimeState;

class World {
 public:
  World(SequenceScheduler& sequences, const TimeState& time);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  SequenceScheduler& sequences() { return sequences_; }

  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
  GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);

  // The object (and everything below it) is being destroyed from now on: its components get no more
  // callbacks and their sequences end; references to it read as empty. At the end of the frame each
  // component gets the disable and destroy it owes, and the memory goes.
  void Destroy(GameObject& object);
  // The same after `delaySeconds` of game time.
  void Destroy(GameObject& object, float delaySeconds);
  void Destroy(Component& component);

  // Marks the object's root to survive scene loads.
  void DontDestroyOnLoad(GameObject& object);

  // The first active object with that name in creation order, or nullptr.
  GameObject* Find(std::string_view name) const;
  // The first component of type T in creation order of the objects.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
  size_t objectCount() const { return objects_.liveCount(); }

  // While a build is open, awake and enable wait; closing the outermost build runs them for every
  // component added meanwhile whose object is active. Scenes and prefab copies are built this way,
  // so awake sees the fields and references content sets after AddComponent.
  void BeginBuild() {
    if (buildDepth_++ == 0) buildStart_ = waitingForBuild_.size();
  }
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }

  // Frame passes.
  void RunFixedUpdate();
  void RunStarts();
  void RunUpdate();
  void RunLateUpdate();
  void FlushDestroys();
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  // Destroys every object not marked to survive scene loads, at once.
  void DestroySceneObjects();
  // Destroys everything, at once (shutdown).
  void DestroyAll();

  // Called by GameObject and Component.
  void OnComponentAttached(Component& component);
  // The object's activity in the hierarchy may have changed: carries it down and settles every
  // component below.
  void PropagateActivation(GameObject& object);
  // Brings the component's lifecycle in line with the rule: awake once its object is active, enable
  // while the rule holds, disable when it stops holding (see Component.h).
  void Settle(Component& component);

 private:
  // A component met again later, when it may be gone meanwhile.
  struct ComponentEntry {
    Component* component;
    HandleId id;
  };
  // A component whose destroy was asked for, and where it stood then: what it still owes.
  struct Takedown {
    Component* component;
    HandleId id;
    Lifecycle from;
    bool alone;  // not destroyed with its object
  };
  struct TimedDestroy {
    GameObject* object;
    HandleId id;
    double at;
  };

  void Enable(Component& component);
  void Disable(Component& component);
  void MarkForDestroy(GameObject& object);
  void MarkForDestroy(Component& component, bool alone);
  void MarkSubtree(GameObject& object, bool active);
  void TakeDown(size_t begin, size_t end, size_t objectsBegin, size_t objectsEnd);
  void Free(GameObject& object);
  void Forget(Component& component);
  void ProcessDueTimedDestroys();
  void CompactBetweenPasses();

  template <class Call>
  void RunPass(OrderedSlots<Component>& list, Call call);
  template <class Call>
  void SendToSwitchedOn(Call call);

  SequenceScheduler& sequences_;
  const TimeState& time_;
  OrderedSlots<GameObject, std::unique_ptr<GameObject>> objects_;
  OrderedSlots<Component> updateList_;
  OrderedSlots<Component> fixedUpdateList_;
  OrderedSlots<Component> lateUpdateList_;
  std::vector<ComponentEntry> startQueue_;
  std::vector<ComponentEntry> waitingForBuild_;
  std::vector<ComponentEntry> activationScratch_;  // a stack: nested activations use the top
  std::vector<Takedown> takedowns_;
  std::vector<GameObject*> objectTakedowns_;
  std::vector<TimedDestroy> timedDestroys_;
  int buildDepth_ = 0;
  size_t buildStart_ = 0;        // where the open build's entries begin in waitingForBuild_
  int passDepth_ = 0;            // lists are compacted only outside the passes
  Component* waking_ = nullptr;  // the component whose awake is running
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (size_t i = 0; i < objects_.size(); ++i) {
    const GameObject* object = objects_[i];
    if (object == nullptr || object->destroyRequested()) continue;
    if (!includeInactive && !object->activeInHierarchy()) continue;
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
void World::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
  for (size_t i = 0; i < objects_.size(); ++i) {
    const GameObject* object = objects_[i];
    if (object == nullptr || object->destroyRequested()) continue;
    if (!includeInactive && !object->activeInHierarchy()) continue;
    object->GetComponents(out);
  }
}

}  // namespace engine
