/*
 * Turns the particles of the systems a camera draws into one vertex stream and issues one draw
 * call per system. Draw first sizes the buffers, then writes four corners a particle while noting
 * each system's range of quads, uploads everything once, and finally walks the ranges to switch
 * blending. The vectors are members so that their memory is reused from frame to frame.
 */
#include "engine/render/gl/GlParticleBatch.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlShaderSources.h"

namespace engine::gl {
namespace {
// Position 3, colour 4, corner 2.
constexpr int kFloatsPerVertex = 9;
}  // namespace

GlParticleBatch::GlParticleBatch()
    : quads_(
          kFloatsPerVertex,
          [] {
            // The offsets follow from the layout: colour starts after 3 floats, the corner after 3
            // + 4 = 7.
            FloatAttribute(0, 3, kFloatsPerVertex, 0);
            FloatAttribute(1, 4, kFloatsPerVertex, 3);
            FloatAttribute(2, 2, kFloatsPerVertex, 7);
          },
          1024) {
  program_ = BuildProgram("particle", kParticleVertex, kParticleFragment);
  if (program_ != 0) viewProjection_ = glGetUniformLocation(program_, "u_ViewProjection");
  quads_.EnsureCapacity(1024, vertices_);
}

GlParticleBatch::~GlParticleBatch() { glDeleteProgram(program_); }

void GlParticleBatch::Draw(const RenderSystem& render, const Camera& camera, const Matrix4& viewProjection) {
  if (program_ == 0) return;
  vertices_.clear();
  ranges_.clear();
  const Quaternion facing = camera.transform().rotation();
  const Vector3 right = facing * kRight, up = facing * kUp;
  size_t total = 0;
  // Systems on layers this camera skips are counted too, so the total is an upper bound and
  // vertices_ does not reallocate while it is filled.
  for (const ParticleSystem* system : render.particleSystems()) total += static_cast<size_t>(system->particleCount());
  if (total == 0) return;
  quads_.EnsureCapacity(total, vertices_);
  size_t quads = 0;
  for (const ParticleSystem* system : render.particleSystems()) {
    if (!camera.DrawsLayer(system->gameObject().layer()) || system->particleCount() == 0) continue;
    const auto first = static_cast<GLint>(quads);
    for (int i = 0; i < system->particleCount(); ++i) {
      const Particle& p = system->particle(i);
      // Half the size each way from the centre: size 2 reaches 1 unit along right and 1 along up.
      const Vector3 r = right * p.size * 0.5f, u = up * p.size * 0.5f;
      const Vector3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u};
      const Vector2 uv[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (int k = 0; k < 4; ++k) {
        vertices_.insert(vertices_.end(), {corners[k].x, corners[k].y, corners[k].z, p.color.r, p.color.g, p.color.b,
                                           p.color.a, uv[k].x, uv[k].y});
      }
      ++quads;
    }
    ranges_.push_back({first, static_cast<GLsizei>(quads) - first, system->additive});
  }
  if (quads == 0) return;

  glUseProgram(program_);
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  quads_.Upload(vertices_);
  // With depth writes off particles do not hide one another. Depth writes stay off, blending on
  // and culling off on return, so the caller must set what it needs next.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  for (const Range& range : ranges_) {
    if (range.additive) {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    // The offset is in bytes: a range starting at quad 10 begins at 10 * 6 * 4 = 240.
    glDrawElements(GL_TRIANGLES, range.quads * 6, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<uintptr_t>(range.firstQuad) * 6 * sizeof(uint32_t)));
  }
  glBindVertexArray(0);
}

}  // namespace engine::gl
