#pragma once
// The two survivor bodies as rigid pieces on the shared skeleton: one main piece per bone (what
// clothing is cut from and decals sit on), then the face's details.

#include <vector>

#include "content/survivors/RigidSkin.h"
#include "game/SharedTypes.h"

namespace content {

// Every bone's main piece, in bone order (Root has an empty one), followed by the face's details.
const std::vector<RigidPiece>& BodyPieces(game::NPCType type);
// The main piece of `bone` of that body.
const RigidPiece& BodyPiece(game::NPCType type, int bone);

}  // namespace content
