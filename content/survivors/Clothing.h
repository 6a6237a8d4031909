#pragma once
// The clothing catalogue every survivor is dressed from: parts of every slot for men, for women and
// for both, each with several colours. Every part's template holds its skinned meshes and its own
// copy of the skeleton under a child named "Root", so a copy rebinds to a survivor by bone name. The
// backpack's template is "Backpack_u".

#include <vector>

#include "game/survivors/CharacterPart.h"

namespace content {

inline constexpr const char* kBackpackTemplateName = "Backpack_u";

// Built on first use and kept for the life of the process.
const std::vector<const game::CharacterPart*>& ClothingCatalogue();

}  // namespace content
