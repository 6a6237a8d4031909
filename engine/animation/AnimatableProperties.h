#pragma once
// Floats that components offer to animation clips by name, so clips can drive any component: an
// interface group's opacity, a rectangle's scale or anchored position, a light's intensity.
//
// The area that owns a component exposes its floats once, before the clips that animate them are
// bound to an object (at start-up, or before the first such component is built):
//   engine::AnimatableProperties::Expose<CanvasGroup>("CanvasGroup", "alpha", &CanvasGroup::alpha);
//   engine::AnimatableProperties::Expose<RectTransform>("RectTransform", "anchoredPosition.y",
//       [](const RectTransform& r) { return r.anchoredPosition().y; },
//       [](RectTransform& r, float y) { r.SetAnchoredPositionY(y); });
// A clip's property track then names the component ("CanvasGroup") and the property ("alpha").

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

struct AnimatableProperty {
  std::string component;                              // the name clips use for the component, e.g. "CanvasGroup"
  std::string name;                                   // the property's name, e.g. "alpha"
  std::function<Component*(const GameObject&)> find;  // the component on an object, or nullptr
  std::function<float(const Component&)> get;
  std::function<void(Component&, float)> set;
};

namespace AnimatableProperties {

// Adds a property, or replaces the one of the same component and name.
void Add(AnimatableProperty property);
// The property, or nullptr. The pointer stays valid for the rest of the run.
const AnimatableProperty* Find(std::string_view component, std::string_view name);

template <class T, class Get, class Set>
void Expose(std::string_view component, std::string_view name, Get get, Set set) {
  static_assert(std::is_base_of_v<Component, T>, "only components expose animatable floats");
  Add(AnimatableProperty{
      std::string(component), std::string(name),
      [](const GameObject& object) -> Component* { return object.GetComponent<T>(); },
      [get](const Component& target) { return static_cast<float>(get(static_cast<const T&>(target))); },
      [set](Component& target, float value) { set(static_cast<T&>(target), value); }});
}

// A public float field of T.
template <class T>
void Expose(std::string_view component, std::string_view name, float T::*field) {
  Expose<T>(
      component, name, [field](const T& target) { return target.*field; },
      [field](T& target, float value) { target.*field = value; });
}

}  // namespace AnimatableProperties

}  // namespace engine
