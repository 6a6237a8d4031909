/*
 * Holds the shader pair for particles: the vertex stage only projects ready-placed corners, and
 * the fragment stage fades them by distance from the centre.
 */
#include "engine/render/gl/GlShaderSources.h"

namespace engine::gl {

const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec4 a_Color;
layout(location = 2) in vec2 a_Corner;
uniform mat4 u_ViewProjection;
out vec4 v_Color;
out vec2 v_Corner;
void main() {
  v_Color = a_Color;
  v_Corner = a_Corner;
  gl_Position = u_ViewProjection * vec4(a_Position, 1.0);
}
)";

// Alpha is untouched up to 0.4 from the centre, halved at 0.7 and zero from 1.0.
const char* const kParticleFragment = R"(#version 330 core
in vec4 v_Color;
in vec2 v_Corner;
out vec4 o_Color;
void main() {
  // A soft round spot inside the square.
  float edge = 1.0 - smoothstep(0.4, 1.0, length(v_Corner));
  o_Color = vec4(v_Color.rgb, v_Color.a * edge);
}
)";

}  // namespace engine::gl
