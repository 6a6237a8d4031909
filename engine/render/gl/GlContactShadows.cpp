/*
 * Draws all contact patches in one call: each frame it gathers the spots, builds four vertices for
 * each on the CPU, uploads them and blends the squares into the bound framebuffer. The ground's
 * depth must already be there, since the patches are tested against it. The spot and vertex lists
 * are members so that their storage is reused between frames.
 */
#include "engine/render/gl/GlContactShadows.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlProgram.h"

namespace engine::gl {
namespace {

const char* const kContactVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec2 a_Corner;
uniform mat4 u_ViewProjection;
out vec2 v_Corner;
void main() {
  v_Corner = a_Corner;
  gl_Position = u_ViewProjection * vec4(a_Position, 1.0);
}
)";

// Darkest under the middle of the character, fading to nothing at the edge.
const char* const kContactFragment = R"(#version 330 core
in vec2 v_Corner;
out vec4 o_Color;
void main() {
  float r2 = dot(v_Corner, v_Corner);
  if (r2 >= 1.0) discard;
  float falloff = (1.0 - r2) * (1.0 - r2);
  o_Color = vec4(vec3(1.0 - 0.6 * falloff), 1.0);
}
)";

// Position 3, corner 2.
constexpr int kFloatsPerVertex = 5;
constexpr float kAboveGround = 0.015f;  // metres, clear of the ground's depth

}  // namespace

GlContactShadows::GlContactShadows()
    : quads_(
          kFloatsPerVertex,
          [] {
            // The offsets follow the order in which Draw writes a vertex: x, y, z, then the corner
            // pair from float 3.
            FloatAttribute(0, 3, kFloatsPerVertex, 0);
            FloatAttribute(1, 2, kFloatsPerVertex, 3);
          },
          128) {
  program_ = BuildProgram("Engine/ContactShadow", kContactVertex, kContactFragment);
  if (program_ != 0) viewProjection_ = glGetUniformLocation(program_, "u_ViewProjection");
  spots_.reserve(128);
  quads_.EnsureCapacity(128, vertices_);
}

// GL ignores program 0, so a failed build needs no check here.
GlContactShadows::~GlContactShadows() { glDeleteProgram(program_); }

void GlContactShadows::Draw(const RenderSystem& render, const Matrix4& viewProjection) {
  if (program_ == 0) return;
  CollectContactSpots(render.renderers(), spots_);
  if (spots_.empty()) return;
  quads_.EnsureCapacity(spots_.size(), vertices_);
  vertices_.clear();
  for (const ContactSpot& spot : spots_) {
    const float r = spot.radius, y = spot.centre.y + kAboveGround;
    // Corners stay at -1..1 whatever the radius, so the shader's r2 reaches 1 exactly one radius
    // from the centre.
    const Vector2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const Vector2& c : corners) {
      vertices_.insert(vertices_.end(), {spot.centre.x + c.x * r, y, spot.centre.z + c.y * r, c.x, c.y});
    }
  }
  glUseProgram(program_);
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  quads_.Upload(vertices_);
  // Multiplied into what is drawn: the frame only darkens.
  glEnable(GL_BLEND);
  // The result is the frame's colour times the shader's: 0.4 at the centre, 1 - 0.6 × 0.5625 =
  // 0.6625 halfway out, and nearly 1 at the rim.
  glBlendFunc(GL_ZERO, GL_SRC_COLOR);
  // Patches are tested against depth but leave it unchanged, so overlapping ones do not hide each
  // other.
  glDepthMask(GL_FALSE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  // Six indices a spot: two triangles over its four vertices.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(spots_.size() * 6), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
}

}  // namespace engine::gl
