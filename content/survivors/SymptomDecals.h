#pragma once
// The symptom decals of a survivor template: the fifteen symptom groups and the fallback group, each
// with variants placed on the body's front, back, left or right, each variant a small coloured quad on
// the skin drawn in the scanner's masked queue, with its SymptomDecal and a collider on the symptom
// layer. Decals ride the bone they sit on, so they follow the animation.
//
// A decal's side is the side of the body it sits on (the body's front is its forward, local -Z, and its
// own right +X): Front on -Z, Back on +Z, Left on -X, Right on +X. The survivor's facing shows the
// inspector its right side at 90 and its left at 270 (game/survivors/SurvivorFacing.h).

#include <span>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "game/SharedTypes.h"
#include "game/survivors/SymptomData.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace game {
class NPCSymptomSystem;
}

namespace content {

// Symptom ids: the fifteen groups in their fixed order (0 herpes ... 14 green skin), 15 the fallback.
inline constexpr int kSymptomKindCount = 16;
const game::SymptomData& SymptomDataFor(int symptomID);
// The colour a symptom shows on the skin (the symptom chart draws its picture in it).
engine::Color SymptomColorFor(int symptomID);

// The outward direction of a side of the body, in the body's own space.
engine::Vector3 SideNormal(game::SymptomSide side);

// Builds every group's variants on `bones` (the template's skeleton, Bone order), hidden, and fills
// the groups and their names on `symptoms`.
void BuildSymptomDecals(engine::World& world, std::span<engine::Transform* const> bones, game::NPCType body,
                        game::NPCSymptomSystem& symptoms);

}  // namespace content
