#pragma once
// The off-screen colour and depth-stencil buffers a frame is drawn into, remade when the screen size
// changes, and a texture a screen pass can read the frame so far from.

#include <epoxy/gl.h>

namespace engine::gl {

class GlFrameTarget {
 public:
  GlFrameTarget() = default;
  ~GlFrameTarget();
  GlFrameTarget(const GlFrameTarget&) = delete;
  GlFrameTarget& operator=(const GlFrameTarget&) = delete;

  // Colour in half floats (true) keeps lit colours above white for a tone-mapping pass; the buffers
  // are remade on the next Bind when it changes.
  void SetHdr(bool hdr) { wantHdr_ = hdr; }
  // Makes the buffers `width` × `height` (when they are not already) and binds them for drawing.
  void Bind(int width, int height);
  // Copies the colour to the window's framebuffer.
  void Present() const;
  // Copies the colour drawn so far into a texture of the same size and returns it; the frame's own
  // buffers are bound again for drawing.
  GLuint CopyToTexture();
  // Stretches the colour over `other`'s whole size, filtered; `other` stays bound for drawing.
  void StretchTo(const GlFrameTarget& other) const;
  GLuint framebuffer() const { return framebuffer_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Release();

  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  GLuint copyFramebuffer_ = 0;
  GLuint copyTexture_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool hdr_ = false;
  bool wantHdr_ = false;
};

}  // namespace engine::gl
