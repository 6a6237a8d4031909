#pragma once
// How the gun answers a held trigger: one shot per hold, three per hold, or as long as it is held.

#include <cstdint>

namespace game {

enum class BurstMode : int32_t { Single = 0, Burst = 1, Auto = 2 };

}  // namespace game
