#pragma once
// The sun's shadow map: a square depth texture compared on look-up (so one look-up filters four
// texels), and the frame buffer the shadow pass draws it through. Until a pass draws it, it is one
// texel of "nothing in the way", so programs may sample it at any time.

#include <epoxy/gl.h>

namespace engine::gl {

class GlShadowMap {
 public:
  GlShadowMap();
  ~GlShadowMap();
  GlShadowMap(const GlShadowMap&) = delete;
  GlShadowMap& operator=(const GlShadowMap&) = delete;

  // Makes the map `size` texels square (when it is not already), binds it for drawing and clears it.
  void BeginDraw(int size);
  // Binds the map to texture unit `unit` for sampling.
  void Bind(GLint unit) const;
  int size() const { return size_; }

 private:
  void Allocate(int size);

  GLuint texture_ = 0;
  GLuint framebuffer_ = 0;
  int size_ = 0;
};

}  // namespace engine::gl
