#pragma once
// The scanners' aim: a ray from the aim's origin along its forward direction.

#include "engine/core/Layers.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Transform;
}

namespace game {

// Casts along `origin`'s forward, normalised (a forward of length 1e-5 or less aims nowhere), for
// `distance` metres against `mask`. False, with nothing cast, when there is no origin.
bool CastAim(const engine::Transform* origin, float distance, engine::LayerMaskBits mask, engine::RaycastHit& hit);

}  // namespace game
