#pragma once
// The sky behind a camera that clears to it: one full-screen triangle on the far plane, drawn after
// the opaque renderers so only the pixels nothing covered are shaded. A gradient from the horizon to
// the zenith (and to the ground colour below the horizon), the sun's disc and the glow round it.

#include <epoxy/gl.h>

#include "engine/core/Math.h"

namespace engine {
struct Environment;
class Light;
}  // namespace engine

namespace engine::gl {

class GlSky {
 public:
  GlSky();
  ~GlSky();
  GlSky(const GlSky&) = delete;
  GlSky& operator=(const GlSky&) = delete;

  // Draws over the pixels still at the far plane; `sun` may be null (no disc). Leaves depth writes off.
  void Draw(const Environment& environment, const Light* sun, const Matrix4& viewProjection);

 private:
  GLuint program_ = 0;
  GLuint vertexArray_ = 0;
  GLint inverseViewProjection_ = -1, zenith_ = -1, horizon_ = -1, ground_ = -1, sunDirection_ = -1, sunColor_ = -1,
        sunShape_ = -1;
};

}  // namespace engine::gl
