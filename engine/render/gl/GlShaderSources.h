#pragma once
// GLSL 330 sources the GL renderer keeps to itself (the material programs come from the registry,
// engine/render/ShaderSources.h).

namespace engine::gl {

inline constexpr int kBoneBlockBinding = 0;

// Camera-facing particle squares.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

}  // namespace engine::gl
