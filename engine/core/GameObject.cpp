/*
 * Keeps a scene object's own state and tells its World when activation, parent or components
 * change. The object's handle is registered on construction and released on destruction. Messages
 * go to the components in the order they were added.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(world), handle_(HandleTable::Instance().Register()), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() { HandleTable::Instance().Release(handle_); }

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Warning("Object '{}' was given layer {}, which does not exist; it keeps layer {}", name_, layer, layer_);
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_.PropagateActivation(*this);
}

void GameObject::OnParentChanged() { world_.PropagateActivation(*this); }

// The component's back pointers, handle and mask are set before the world hears of it, as they are
// not available in its constructor.
void GameObject::AttachComponent(std::unique_ptr<Component> component, uint8_t callbackMask) {
  Component& attached = *component;
  attached.gameObject_ = this;
  attached.world_ = &world_;
  attached.handle_ = HandleTable::Instance().Register();
  attached.callbackMask_ = callbackMask;
  components_.push_back(std::move(component));
  world_.OnComponentAttached(attached);
}

bool GameObject::SendMessage(std::string_view name, const MessageArg& arg) {
  if (!activeInHierarchy_) return false;
  bool received = false;
  // By index: a receiver may add components.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& component = *components_[i];
    // HandleMessage stands left of the || so that it runs even after an earlier component has
    // received the message.
    if (!component.beingDestroyed()) received = component.HandleMessage(name, arg) || received;
  }
  return received;
}

// An inactive object receives nothing, but the walk still goes on to its parents.
bool GameObject::SendMessageUpwards(std::string_view name, const MessageArg& arg) {
  bool received = false;
  for (Transform* t = &transform_; t != nullptr; t = t->parent()) {
    received = t->gameObject().SendMessage(name, arg) || received;
  }
  return received;
}

}  // namespace engine
