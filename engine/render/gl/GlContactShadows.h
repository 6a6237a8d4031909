#pragma once
// The soft dark patches under characters (ContactShadows.h): flat squares just above the ground at
// each spot, multiplied into the frame after the opaque renderers, so only what lies under a
// character darkens.

#include <epoxy/gl.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ContactShadows.h"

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
  void EnsureCapacity(size_t quads);

  GLuint program_ = 0;
  GLint viewProjection_ = -1;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  size_t capacityQuads_ = 0;
  std::vector<ContactSpot> spots_;
  std::vector<float> vertices_;
};

}  // namespace engine::gl
