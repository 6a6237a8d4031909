/*
 * Stores a material's floats, colours and vectors alike as Vector4 entries in one small list,
 * searched by property id. The overloads taking a name turn it into an id and call the id
 * overloads, and every write ends in SetVector. Keywords are ids too, kept in a list of their own.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/render/ShaderProperty.h"

namespace engine {

// White is stored at once because a colour never set reads as all zeros, which is transparent
// black.
Material::Material(std::string name) : name_(std::move(name)), colorId_(PropertyToID(ShaderNames::kColor)) {
  SetColor(Color::White());
}

void Material::SetShader(std::string_view programName) {
  shaderId_ = programName.empty() ? -1 : PropertyToID(programName);
}

std::string_view Material::shader() const { return shaderId_ < 0 ? std::string_view() : PropertyName(shaderId_); }

// The pointer leads into values_, so it holds only until SetVector appends an entry.
const Material::Value* Material::Find(int id) const {
  for (const Value& value : values_) {
    if (value.id == id) return &value;
  }
  return nullptr;
}

// Overwriting in place keeps one entry per id, so Find's first match is the only one, and repeated
// sets do not grow the list.
void Material::SetVector(int id, const Vector4& value) {
  for (Value& existing : values_) {
    if (existing.id == id) {
      existing.value = value;
      return;
    }
  }
  values_.push_back({id, value});
}

Vector4 Material::GetVector(int id) const {
  const Value* value = Find(id);
  return value ? value->value : Vector4(0.0f);
}

// Writes all four components: setting a float on an id that held a colour zeroes its y, z and w.
void Material::SetFloat(int id, float value) { SetVector(id, Vector4(value, 0.0f, 0.0f, 0.0f)); }
float Material::GetFloat(int id) const { return GetVector(id).x; }
void Material::SetColor(int id, const Color& color) { SetVector(id, color.ToVector()); }
Color Material::GetColor(int id) const { return Color(GetVector(id)); }

void Material::SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
float Material::GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
void Material::SetColor(std::string_view name, const Color& color) { SetColor(PropertyToID(name), color); }
Color Material::GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
void Material::SetVector(std::string_view name, const Vector4& value) { SetVector(PropertyToID(name), value); }
Vector4 Material::GetVector(std::string_view name) const { return GetVector(PropertyToID(name)); }
// True once a value has been set, even to zero, which GetVector alone cannot tell from unset.
bool Material::HasProperty(std::string_view name) const { return Find(PropertyToID(name)) != nullptr; }

void Material::EnableKeyword(std::string_view keyword) {
  const int id = PropertyToID(keyword);
  // Each keyword is listed at most once, however often it is enabled.
  if (!IsKeywordEnabled(id)) keywords_.push_back(id);
}

void Material::DisableKeyword(std::string_view keyword) {
  const int id = PropertyToID(keyword);
  keywords_.erase(std::remove(keywords_.begin(), keywords_.end(), id), keywords_.end());
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return IsKeywordEnabled(PropertyToID(keyword)); }
bool Material::IsKeywordEnabled(int id) const {
  return std::find(keywords_.begin(), keywords_.end(), id) != keywords_.end();
}

}  // namespace engine
