#pragma once
// The soft dark patches under characters (ContactShadows.h): flat squares just above the ground at
// each spot, multiplied into the frame after the opaque renderers, so only what lies under a
// character darkens.

#include <epoxy/gl.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ContactShadows.h"
#include "engine/render/gl/GlQuadBuffer.h"

namespace engine {
class RenderSystem;
}

namespace engine::gl {

class GlContactShadows {
 public:
  GlContactShadows();
  ~GlContactShadows();
  GlContactShadows(const GlContactShadows&) = delete;
  GlContactShadows& operator=(const GlContactShadows&) = delete;

  void Draw(const RenderSystem& render, const Matrix4& viewProjection);

 private:
  GLuint program_ = 0;
  GLint viewProjection_ = -1;
  GlQuadBuffer quads_;
  std::vector<ContactSpot> spots_;
  std::vector<float> vertices_;
};

}  // namespace engine::gl
