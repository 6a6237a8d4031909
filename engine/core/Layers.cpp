/*
 * Keeps the 32 layer names in one shared array, looks them up in both directions and folds lists
 * of names into bit masks.
 */
#include "engine/core/Layers.h"

#include <array>
#include <string>

namespace engine::Layers {
namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> initial;
    initial[0] = "Default";
    return initial;
  }();
  return names;
}
}  // namespace

void SetName(int index, std::string_view name) {
  if (index < 0 || index >= 32) return;
  Names()[static_cast<size_t>(index)] = std::string(name);
}

int NameToLayer(std::string_view name) {
  const auto& names = Names();
  for (size_t i = 0; i < names.size(); ++i) {
    // Unnamed layers hold empty strings, so an empty name must not match one. When two layers
    // share a name, the lowest index wins.
    if (!names[i].empty() && names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::string_view LayerToName(int index) {
  if (index < 0 || index >= 32) return {};
  // The view points into the stored name, so it holds only until SetName changes this layer.
  return Names()[static_cast<size_t>(index)];
}

LayerMaskBits GetMask(std::initializer_list<std::string_view> names) {
  LayerMaskBits mask = 0;
  // Names on layers 0 and 3 give 1 | 8 = 9; an unknown name is -1, which MaskOf turns into 0.
  for (std::string_view name : names) mask |= MaskOf(NameToLayer(name));
  return mask;
}

}  // namespace engine::Layers
