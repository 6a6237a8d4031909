#pragma once
// Named layers (0 to 31) and masks of them. Content names the layers when the game starts.

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

using LayerMaskBits = uint32_t;
inline constexpr LayerMaskBits kAllLayers = 0xFFFFFFFFu;

namespace Layers {
// Gives layer `index` a name; layer 0 is "Default" from the start.
void SetName(int index, std::string_view name);
// The index of a named layer, or -1 when no layer has that name.
int NameToLayer(std::string_view name);
std::string_view LayerToName(int index);
// The mask of the named layers; unknown names add nothing.
LayerMaskBits GetMask(std::initializer_list<std::string_view> names);
inline LayerMaskBits MaskOf(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
}  // namespace Layers

}  // namespace engine
