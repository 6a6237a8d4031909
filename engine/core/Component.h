#pragma once
// The base of every behaviour attached to a game object, with the engine's callbacks.
//
// Callbacks a component overrides must be public. Update, FixedUpdate and LateUpdate are opt-in:
// only components whose class overrides one are visited for it each frame.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handles.h"
#include "engine/core/Messages.h"
#include "engine/core/Sequence.h"

namespace engine {

class Collider;
class GameObject;
class Transform;
class World;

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
  bool isActiveAndEnabled() const;

  // Runs the sequence's body at once up to its first wait; the component owns it from then on.
  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(const SequenceHandle& handle);
  void StopAllSequences();

  // Callbacks, in the order the engine calls them (see docs/ARCHITECTURE.md).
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

  GameObject* gameObject_ = nullptr;
  World* world_ = nullptr;
  HandleId handle_{};
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool destroyRequested_ = false;
  uint8_t callbackMask_ = 0;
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
