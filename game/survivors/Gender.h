#pragma once
// Who may wear a clothing part, as flags: Unisex is Male and Female together, None fits nobody.

#include <cstdint>

namespace game {

enum class Gender : uint8_t { None = 0, Male = 1, Female = 2, Unisex = 3 };

// A part fits a wearer when the two share a flag, so a Unisex part fits both and a None wearer gets nothing.
constexpr bool GenderFits(Gender part, Gender wearer) {
  return (static_cast<uint8_t>(part) & static_cast<uint8_t>(wearer)) != 0;
}

}  // namespace game
