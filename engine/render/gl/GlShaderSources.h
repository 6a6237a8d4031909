#pragma once
// GLSL 330 sources of the forward renderer's programs.

namespace engine::gl {

inline constexpr int kMaxLights = 8;
inline constexpr int kBoneBlockBinding = 0;

// Lit and unlit surfaces, rigid or skinned, with the scanner's mask and see-through clothing.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
// Camera-facing particle squares.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// The scan ring, a full-screen pass added over the scene.
extern const char* const kRingVertex;
extern const char* const kRingFragment;

}  // namespace engine::gl
