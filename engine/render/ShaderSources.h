#pragma once
// The engine's GLSL: the preludes put before every program's stages, the standard stages, and the
// complete sources of a registered program as the backend compiles them.

#include <string>

#include "engine/render/ShaderProgram.h"

namespace engine::ShaderSources {

inline constexpr int kMaxLights = 8;

// Surface vertex prelude: the vertex streams, the bone block, u_Model, u_ViewProjection, the varyings
// v_WorldPos, v_Normal, v_UV, v_Color, and StandardVertex(), which fills them and gl_Position.
extern const char* const kSurfaceVertexPrelude;
// Surface fragment prelude: the varyings, the material (u_Color, u_MainTex, u_Emission, u_Unlit), the
// lights with the sun's shadow, u_ScreenSize (pixels), u_Time (seconds), the fog, `o_Color`, and
// SurfaceBase(), SurfaceLighting(), SurfaceShadow(), SurfaceFog(), SurfaceShade().
extern const char* const kSurfaceFragmentPrelude;
// Screen fragment prelude: v_ScreenUV, u_ScreenSize, u_Time, u_Scene and `o_Color`.
extern const char* const kScreenFragmentPrelude;

// The engine's own programs.
ShaderProgramDesc SurfaceProgram();
ShaderProgramDesc PostEffectProgram();
ShaderProgramDesc OutlineProgram();
ShaderProgramDesc ShadowCasterProgram();

// A program's stages as compiled: #version, the prelude of its kind, then its own source.
std::string VertexSource(const ShaderProgramDesc& program);
std::string FragmentSource(const ShaderProgramDesc& program);

}  // namespace engine::ShaderSources
