#pragma once
// Global shader values of the current engine, for game code: every shader program that declares a
// uniform of the name reads the value, unless its material has its own (see ShaderProgram.h).

#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/ShaderProperty.h"

namespace engine::Shader {

inline int PropertyToID(std::string_view name) { return engine::PropertyToID(name); }

void SetGlobalFloat(std::string_view name, float value);
void SetGlobalFloat(int id, float value);
void SetGlobalVector(std::string_view name, const Vector4& value);
void SetGlobalVector(int id, const Vector4& value);
void SetGlobalColor(std::string_view name, const Color& color);
void SetGlobalColor(int id, const Color& color);

float GetGlobalFloat(std::string_view name);
Vector4 GetGlobalVector(std::string_view name);
Color GetGlobalColor(std::string_view name);

}  // namespace engine::Shader
