/*
 * Keeps the values in an array indexed directly by id, with a parallel flag array that tells a
 * stored zero from an id never set.
 */
#include "engine/render/GlobalShaderValues.h"

namespace engine {

void GlobalShaderValues::Set(int id, const Vector4& value) {
  if (id < 0) return;
  const auto index = static_cast<size_t>(id);
  // Setting id 5 first makes six entries; 0 to 4 read as zero and stay unset.
  if (index >= values_.size()) {
    values_.resize(index + 1, Vector4(0.0f));
    set_.resize(index + 1, 0);
  }
  values_[index] = value;
  set_[index] = 1;
}

Vector4 GlobalShaderValues::Get(int id) const {
  if (id < 0 || static_cast<size_t>(id) >= values_.size()) return Vector4(0.0f);
  return values_[static_cast<size_t>(id)];
}

bool GlobalShaderValues::IsSet(int id) const {
  return id >= 0 && static_cast<size_t>(id) < set_.size() && set_[static_cast<size_t>(id)] != 0;
}

}  // namespace engine
