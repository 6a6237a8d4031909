#pragma once
// Shader values every material sees, set by name or id (engine::Shader); floats keep their value in x.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GlobalShaderValues {
 public:
  // Grows only the first time an id is set; later sets of the same id never allocate.
  void Set(int id, const Vector4& value);
  // 0 for an id never set.
  Vector4 Get(int id) const;
  float GetFloat(int id) const { return Get(id).x; }
  bool IsSet(int id) const;

 private:
  std::vector<Vector4> values_;
  std::vector<uint8_t> set_;
};

}  // namespace engine
