/*
 * Owns an off-screen framebuffer and moves its picture on by blits. Bind comes first, since it
 * builds the buffers and records the size that the other calls use. The colour lives in a
 * renderbuffer, which shaders cannot sample, so CopyToTexture keeps a separate texture for that.
 * Each call also leaves a framebuffer bound for the drawing that follows: this one, the stretch
 * target or the window's.
 */
#include "engine/render/gl/GlFrameTarget.h"

#include "engine/core/Log.h"

namespace engine::gl {

GlFrameTarget::~GlFrameTarget() { Release(); }

// GL skips the name 0 when deleting, so this also works on a target that was never built. Zeroing
// the names makes the next Bind build again.
void GlFrameTarget::Release() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &color_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteFramebuffers(1, &copyFramebuffer_);
  glDeleteTextures(1, &copyTexture_);
  framebuffer_ = color_ = depth_ = copyFramebuffer_ = copyTexture_ = 0;
  width_ = height_ = 0;
}

void GlFrameTarget::Bind(int width, int height) {
  // A change to wantHdr_ takes effect only here, so hdr_ keeps describing the buffers that exist.
  if (framebuffer_ == 0 || width != width_ || height != height_ || hdr_ != wantHdr_) {
    Release();
    hdr_ = wantHdr_;
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    // Half-float channels keep colours above 1 for a later tone curve; 8-bit ones clamp them.
    glRenderbufferStorage(GL_RENDERBUFFER, hdr_ ? GL_RGBA16F : GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Error("The {} x {} frame buffers are incomplete; frames will be empty", width, height);
    }
    // The size is recorded even after a failure, so the error is logged once per rebuild and not
    // on each Bind.
    width_ = width;
    height_ = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
}

GLuint GlFrameTarget::CopyToTexture() {
  // Made on first use and dropped by Release, so its size and format follow the main buffers.
  if (copyTexture_ == 0) {
    glGenTextures(1, &copyTexture_);
    glBindTexture(GL_TEXTURE_2D, copyTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, hdr_ ? GL_RGBA16F : GL_RGBA8, width_, height_, 0, GL_RGBA,
                 hdr_ ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &copyFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, copyFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copyTexture_, 0);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copyFramebuffer_);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // The blit needed separate read and draw bindings; this restores both, so drawing can go on
  // while the copy is sampled.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return copyTexture_;
}

void GlFrameTarget::StretchTo(const GlFrameTarget& other) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, other.framebuffer_);
  // The sizes may differ, hence linear filtering, which GL accepts only when colour alone is
  // copied.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, other.width_, other.height_, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, other.framebuffer_);
}

void GlFrameTarget::Present() const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  // Framebuffer 0 is the window's. The picture is copied unscaled from the lower left corner, so
  // it fills the window only if their sizes match.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine::gl
