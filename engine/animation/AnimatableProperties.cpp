/*
 * Keeps one process-wide list of animatable floats, which Add fills and Find searches linearly by
 * component and name together.
 */
#include "engine/animation/AnimatableProperties.h"

#include <memory>
#include <vector>

namespace engine::AnimatableProperties {
namespace {

// Entries live behind pointers so that bound players keep valid pointers when more are added.
std::vector<std::unique_ptr<AnimatableProperty>>& Registry() {
  // Built on the first call, so registering during static initialisation works too.
  static std::vector<std::unique_ptr<AnimatableProperty>> registry;
  return registry;
}

AnimatableProperty* FindEntry(std::string_view component, std::string_view name) {
  for (auto& entry : Registry()) {
    if (entry->component == component && entry->name == name) return entry.get();
  }
  return nullptr;
}

}  // namespace

void Add(AnimatableProperty property) {
  // Assigning into the existing entry keeps its address, so pointers handed out earlier see the
  // new accessors.
  if (AnimatableProperty* existing = FindEntry(property.component, property.name)) {
    *existing = std::move(property);
    return;
  }
  Registry().push_back(std::make_unique<AnimatableProperty>(std::move(property)));
}

const AnimatableProperty* Find(std::string_view component, std::string_view name) { return FindEntry(component, name); }

}  // namespace engine::AnimatableProperties
