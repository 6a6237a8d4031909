#pragma once
// Every live object of the running game, the per-frame callback passes, and deferred destroy.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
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

  // The object (and everything below it) goes at the end of this frame; references to it read as
  // empty from now on.
  void Destroy(GameObject& object);
  // The same after `delaySeconds` of game time.
  void Destroy(GameObject& object, float delaySeconds);
  void Destroy(Component& component);

  // Marks the object's root to survive scene loads.
  void DontDestroyOnLoad(GameObject& object);

  // The first active object with that name, or nullptr.
  GameObject* Find(std::string_view name) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
  size_t objectCount() const { return objects_.size(); }

  // While a build is open, awake and enable wait; closing the outermost build runs them for every
  // component added meanwhile whose object is active. Scenes and prefab copies are built this way,
  // so awake sees the fields and references content sets after AddComponent.
  void BeginBuild() {
    if (buildDepth_++ == 0) buildStart_ = pendingAwake_.size();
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
  void PropagateActivation(GameObject& object, bool active);
  void OnComponentEnabledChanged(Component& component);

 private:
  struct PendingDestroy {
    GameObject* object;
    HandleId id;
  };
  struct PendingComponentDestroy {
    Component* component;
    HandleId id;
  };
  struct TimedDestroy {
    GameObject* object;
    HandleId id;
    double at;
  };

  void Activate(Component& component);
  void Deactivate(Component& component);
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void CallOnDestroy(GameObject& object);
  void Free(GameObject& object);
  void ForgetComponent(Component& component);
  void MarkDead(GameObject& object);
  void ProcessDueTimedDestroys();

  SequenceScheduler& sequences_;
  const TimeState& time_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> updateList_;
  std::vector<Component*> fixedUpdateList_;
  std::vector<Component*> lateUpdateList_;
  std::vector<Component*> startQueue_;
  std::vector<Component*> pendingAwake_;
  std::vector<PendingDestroy> destroyQueue_;
  std::vector<PendingComponentDestroy> componentDestroyQueue_;
  std::vector<TimedDestroy> timedDestroys_;
  int buildDepth_ = 0;
  size_t buildStart_ = 0;  // where the open build's entries begin in pendingAwake_
  bool listsHaveGaps_ = false;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (const auto& object : objects_) {
    if (!includeInactive && !object->activeInHierarchy()) continue;
    if (object->destroyRequested()) continue;
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
void World::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
  for (const auto& object : objects_) {
    if (!includeInactive && !object->activeInHierarchy()) continue;
    if (object->destroyRequested()) continue;
    object->GetComponents(out);
  }
}

}  // namespace engine
