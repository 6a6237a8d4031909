#pragma once
// The forward renderer on OpenGL 3.3 core. Each frame, into an off-screen target the size of the screen:
// for every enabled camera in depth order, clear, then the opaque renderers (queues below 3000) in queue
// order, then the blended ones (3000 up) by queue and back to front, then particles; then the scan ring
// over the whole scene; then the overlays (the interface); then the frame is captured if asked and
// copied to the window.
//
// Needs a current GL context for its whole life; `context` keeps the one it was made in alive.

#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/gl/GlFrameTarget.h"
#include "engine/render/gl/GlParticleBatch.h"
#include "engine/render/gl/GlResources.h"
#include "engine/render/gl/GlSurfaceProgram.h"

namespace engine {
class Camera;
class Material;
class Renderer;
}  // namespace engine

namespace engine::gl {

class GlRenderer final : public RenderBackend {
 public:
  explicit GlRenderer(std::shared_ptr<void> context);
  ~GlRenderer() override;

  // False when the programs did not build (logged); the renderer then draws only clears.
  bool ready() const { return surface_.ready() && ringProgram_ != 0; }

  void DrawFrame(RenderSystem& render, Image* capture) override;

 private:
  struct DrawItem {
    const Renderer* renderer;
    const GpuMesh* mesh;
    const Material* material;
    Matrix4 model;
    int queue;
    float distance;  // squared, from the camera
    uint32_t order;  // arrival order this frame
  };

  void DrawCamera(RenderSystem& render, const Camera& camera);
  void Collect(const RenderSystem& render, const Camera& camera, const Matrix4& viewProjection);
  void DrawItems(const std::vector<DrawItem>& items);
  void DrawRing(const RenderSystem& render);
  void Capture(Image& image);

  std::shared_ptr<void> context_;
  GlResources resources_;
  GlSurfaceProgram surface_;
  GlParticleBatch particles_;
  GlFrameTarget target_;
  GLuint ringProgram_ = 0;
  GLuint emptyVertexArray_ = 0;
  GLuint boneBuffer_ = 0;
  struct {
    GLint screenSize, scanCenter, scanRadius, ringWidth, ringIntensity, ringColor;
  } ring_{};

  std::vector<Camera*> cameras_;
  std::vector<DrawItem> opaque_;
  std::vector<DrawItem> blended_;
  std::vector<Matrix4> skin_;
  std::vector<const Renderer*> warnedRenderers_;
  uint64_t frames_ = 0;
};

}  // namespace engine::gl
