#pragma once
// Named shader programs: GLSL sources with the float, colour and vector values they read, registered
// by the game or content and named by materials (Material::SetShader). The engine registers its own
// programs under "Engine/..."; a material that names no program draws with the surface program.
//
// A program's sources are GLSL 330 without the #version line. The engine puts its prelude before each
// stage, so a program can reuse the engine's vertex stage (rigid or skinned) and its lighting and give
// only a fragment body (see docs/engine/render.md for what each prelude declares):
// - Surface programs draw meshes. An empty vertex source takes the standard stage; a fragment body
//   writes `o_Color` and may call SurfaceBase(), SurfaceLighting(base) and SurfaceShade().
// - Screen programs draw one full-screen triangle (ScreenPass); `v_ScreenUV` runs 0..1 over the
//   screen, and a program that samples `u_Scene` reads the frame drawn so far.
//
// Uniforms whose names start with an underscore ("_Amplitude") are shader values: a material's value
// of that name when it has one, otherwise the global value (Shader::SetGlobal...) when one is set,
// otherwise the default declared here.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class ShaderValueKind { Float, Color, Vector };

struct ShaderValueDecl {
  std::string name;
  ShaderValueKind kind = ShaderValueKind::Float;
  Vector4 defaultValue{0.0f};
};

struct ShaderProgramDesc {
  enum class Kind { Surface, Screen };

  std::string name;
  Kind kind = Kind::Surface;
  std::string vertex;  // empty: the engine's standard vertex stage of the kind
  std::string fragment;
  std::vector<ShaderValueDecl> values;

  // The declared default of a value by property id, 0 when it is not declared.
  Vector4 DefaultOf(int propertyId) const;
};

namespace ShaderPrograms {

inline constexpr std::string_view kSurface = "Engine/Surface";
inline constexpr std::string_view kPostEffect = "Engine/PostEffect";
inline constexpr std::string_view kOutline = "Engine/Outline";
inline constexpr std::string_view kShadowCaster = "Engine/ShadowCaster";

// Adds a program, or replaces the one of the same name (drawn with the new sources from the next
// frame). A program without a name or a fragment source is refused with a warning.
void Register(ShaderProgramDesc desc);
bool IsRegistered(std::string_view name);
// The program of that name id (PropertyToID of the name); an unknown name gives the surface program
// and a warning, once per name. Id -1 (a material that names none) is the surface program.
const ShaderProgramDesc& Resolve(int nameId);
// Moves on every registration, so a backend knows to rebuild what it compiled.
uint64_t Generation();

}  // namespace ShaderPrograms

}  // namespace engine
