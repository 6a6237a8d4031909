#pragma once
// The base of every behaviour attached to a game object, with the engine's callbacks.
//
// Callbacks a component overrides must be public. Update, FixedUpdate and LateUpdate are opt-in:
// only components whose class overrides one are visited for it each frame.
//
// Each component has one lifecycle state, and one rule decides its callbacks: a callback runs only on
// a component that is enabled, on an active object, and not being destroyed. Awake and sequences
// ignore the enabled flag; the closing disable and destroy run once on what was opened
// (docs/engine/core.md).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handles.h"
#include "engine/core/Messages.h"
#include "engine/core/Sequence.h"

namespace engine {

class Collider;
class GameObject;
class SequenceScheduler;
class Transform;
class TuningFields;
class World;

// Where a component stands. Awake: woken, not switched on, never started. Enabled: switched on (its
// enable ran), its start still to come. Started: switched on and started. Disabled: switched off after
// it had started. BeingDestroyed: its destroy was asked for; only the closing disable and destroy it
// owes still run. Destroyed: those have run; its memory goes at once.
enum class Lifecycle : uint8_t { Created, Awake, Enabled, Started, Disabled, BeingDestroyed, Destroyed };

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  HandleId handle() const { return handle_; }

  bool enabled() const { return enabled_; }
  // Off stops the component's updates (not its sequences) and calls OnDisable; on calls OnEnable.
  void SetEnabled(bool enabled);
  // The rule: enabled, on an active object, and not being destroyed.
  bool isActiveAndEnabled() const;
  Lifecycle lifecycle() const { return lifecycle_; }
  bool beingDestroyed() const { return lifecycle_ >= Lifecycle::BeingDestroyed; }

  // Runs the sequence's body at once up to its first wait; the component owns it from then on. On a
  // switched-off object, or once its destroy was asked for, it logs a warning, runs nothing of the body
  // and returns an empty handle.
  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(const SequenceHandle& handle);
  void StopAllSequences();

  // Callbacks, in the order the engine calls them (see docs/engine/core.md).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationFocus(bool focused) { (void)focused; }

  // Names the public tuning fields a tuning file may set (engine/tuning/TuningFields.h); none by default.
  virtual void DescribeTuning(TuningFields& fields) { (void)fields; }

  // Messages by name (see Messages.h).
  bool HandleMessage(std::string_view name, const MessageArg& arg);

 protected:
  // Makes `operation` receive the message `name`, e.g. ListenForMessage("TakeDamage", &Zombie::TakeDamage).
  template <class C, class A>
  void ListenForMessage(std::string name, void (C::*operation)(A)) {
    C* self = static_cast<C*>(this);
    listeners_.push_back({std::move(name), [self, operation](const MessageArg& arg) {
                            (self->*operation)(detail::MessageArgAs<std::decay_t<A>>(arg));
                          }});
  }
  template <class C>
  void ListenForMessage(std::string name, void (C::*operation)()) {
    C* self = static_cast<C*>(this);
    listeners_.push_back({std::move(name), [self, operation](const MessageArg&) { (self->*operation)(); }});
  }

 private:
  friend class World;
  friend class GameObject;
  friend class SequenceScheduler;

  static constexpr uint32_t kNoSlot = UINT32_MAX;

  // Its enable has run and its disable has not.
  bool switchedOn() const { return lifecycle_ == Lifecycle::Enabled || lifecycle_ == Lifecycle::Started; }
  // Sequences run on an active object until the destroy is asked for, whatever the enabled flag says.
  bool sequencesMayRun() const;

  GameObject* gameObject_ = nullptr;
  World* world_ = nullptr;
  HandleId handle_{};
  bool enabled_ = true;
  Lifecycle lifecycle_ = Lifecycle::Created;
  uint8_t callbackMask_ = 0;
  // Where it sits in the world's per-frame lists, so leaving them costs O(1).
  uint32_t updateSlot_ = kNoSlot;
  uint32_t fixedUpdateSlot_ = kNoSlot;
  uint32_t lateUpdateSlot_ = kNoSlot;
  // The newest sequence it owns; the scheduler links the others from it, so ending them costs O(owned).
  uint32_t newestSequence_ = kNoSlot;
  std::vector<MessageListener> listeners_;
};

namespace detail {
enum CallbackBits : uint8_t { kUpdateBit = 1, kFixedUpdateBit = 2, kLateUpdateBit = 4 };

// Which per-frame callbacks T overrides: &T::Update names Component's own unless T (or a base) declares one.
template <class T>
constexpr uint8_t CallbackMaskOf() {
  uint8_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) mask |= kUpdateBit;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>) mask |= kFixedUpdateBit;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>) mask |= kLateUpdateBit;
  return mask;
}
}  // namespace detail

}  // namespace engine
