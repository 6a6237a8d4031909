#pragma once
// The house advertisements: sponsors of the checkpoint's own world (fencing, rations, scanners,
// housing behind the wall), each a creative with a picture painted in code, shown in turn by the
// local ad provider in every format.

#include <vector>

#include "engine/ads/AdCreative.h"

namespace content {

std::vector<engine::ads::AdCreative> HouseAds();

}  // namespace content
