#pragma once
// Which of the switched-on lights a frame draws when there are more than the renderer takes: every
// directional light first (in the order they were switched on), then the point lights nearest to the
// camera (equal distances in the order they were switched on). A muzzle flash switched on last beside
// the camera is therefore kept, and a far lamp is dropped.

#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Light;

// Writes the chosen lights, most relevant first, into `chosen` (as many as it holds) and returns how
// many it wrote. Allocates nothing.
size_t ChooseLights(const std::vector<Light*>& lights, const Vector3& eye, std::span<const Light*> chosen);

}  // namespace engine
