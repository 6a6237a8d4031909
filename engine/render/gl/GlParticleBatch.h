#pragma once
// Every particle one camera sees, as camera-facing squares in one buffer, drawn system by system
// (glowing systems added, the others blended).

#include <epoxy/gl.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/gl/GlQuadBuffer.h"

namespace engine {
class Camera;
class RenderSystem;
}  // namespace engine

namespace engine::gl {

class GlParticleBatch {
 public:
  GlParticleBatch();
  ~GlParticleBatch();
  GlParticleBatch(const GlParticleBatch&) = delete;
  GlParticleBatch& operator=(const GlParticleBatch&) = delete;

  bool ready() const { return program_ != 0; }
  void Draw(const RenderSystem& render, const Camera& camera, const Matrix4& viewProjection);

 private:
  struct Range {
    GLint firstQuad;
    GLsizei quads;
    bool additive;
  };
  GLuint program_ = 0;
  GLint viewProjection_ = -1;
  GlQuadBuffer quads_;
  std::vector<float> vertices_;
  std::vector<Range> ranges_;
};

}  // namespace engine::gl
