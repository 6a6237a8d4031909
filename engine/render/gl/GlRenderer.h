#pragma once
// The forward renderer on OpenGL 3.3 core. Each frame, into an off-screen target the size of the screen:
// for every enabled camera in depth order, the sun's shadow map when a light casts shadows, clear, then
// the opaque renderers (queues below 3000) in queue order, the sky behind them, the contact shadows
// under characters, then the blended ones (3000 up) by queue and back to front, then particles, then
// the outlines of renderers that have one; then the screen passes (a post effect among them) over the
// whole frame; then the overlays (the interface); then the frame is captured if asked and copied to the
// window.
//
// Each material draws with the program it names (GlProgramCache); the lights are the most relevant
// ones for the camera (LightChoice.h).
//
// Needs a current GL context for its whole life; `context` keeps the one it was made in alive.

#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/gl/GlContactShadows.h"
#include "engine/render/gl/GlFrameTarget.h"
#include "engine/render/gl/GlMaterialProgram.h"
#include "engine/render/gl/GlParticleBatch.h"
#include "engine/render/gl/GlProgramCache.h"
#include "engine/render/gl/GlResources.h"
#include "engine/render/gl/GlShadowMap.h"
#include "engine/render/gl/GlSky.h"

namespace engine {
class Camera;
class Light;
class Material;
class Renderer;
class ScreenPass;
}  // namespace engine

namespace engine::gl {

class GlRenderer final : public RenderBackend {
 public:
  explicit GlRenderer(std::shared_ptr<void> context);
  ~GlRenderer() override;

  // False when the surface program did not build (logged); the renderer then draws only clears.
  bool ready() { return programs_.Engine(ShaderPrograms::kSurface) != nullptr; }

  void DrawFrame(RenderSystem& render, Image* capture) override;

 private:
  struct DrawItem {
    const Renderer* renderer;
    const GpuMesh* mesh;
    const Material* material;
    Matrix4 model;
    int queue;
    float distance;   // squared, from the camera
    uint32_t order;   // arrival order this frame
    uint32_t lights;  // bit i: chosen light i reaches the item
  };

  void DrawCamera(RenderSystem& render, const Camera& camera);
  // The first enabled directional light with shadows on, or null.
  static const Light* ShadowLight(const RenderSystem& render);
  // Draws the sun's shadow map for `camera` and fills the view's shadow values; false when there is
  // nothing to draw (no shadow light, shadows off in the quality).
  bool DrawShadowMap(const RenderSystem& render, const Camera& camera, const Light& sun);
  void BeginView(const RenderSystem& render, const Camera& camera, const Matrix4& viewProjection);
  void Collect(const RenderSystem& render, const Camera& camera, const Matrix4& viewProjection);
  // The chosen lights that reach a sphere: every directional light, and the point lights whose range
  // meets it.
  uint32_t LightsReaching(const Vector3& centre, float radius) const;
  void DrawItems(const RenderSystem& render, const std::vector<DrawItem>& items);
  // Skins the item into the bone block, or gives `program` its model matrix.
  void Pose(const DrawItem& item, GlMaterialProgram& program);
  void DrawMesh(const DrawItem& item);
  void DrawOutlines();
  void DrawScreenPasses(const RenderSystem& render);
  void DrawScreenPass(const RenderSystem& render, ScreenPass& pass);
  void Capture(const GlFrameTarget& frame, Image& image);

  std::shared_ptr<void> context_;
  GlResources resources_;
  GlProgramCache programs_;
  GlParticleBatch particles_;
  GlFrameTarget target_;  // the scene, at the quality's render scale
  GlFrameTarget screen_;  // the scene stretched to the screen, under the interface (when scaled)
  int sceneWidth_ = 1;
  int sceneHeight_ = 1;
  GlShadowMap shadowMap_;
  GlSky sky_;
  GlContactShadows contactShadows_;
  GLuint emptyVertexArray_ = 0;
  GLuint boneBuffer_ = 0;

  GlViewState view_;
  std::array<const Light*, ShaderSources::kMaxLights> chosenLights_{};
  std::array<Vector4, ShaderSources::kMaxLights> lightPositions_{};
  std::array<Vector4, ShaderSources::kMaxLights> lightColors_{};

  std::vector<Camera*> cameras_;
  std::vector<DrawItem> opaque_;
  std::vector<DrawItem> blended_;
  std::vector<DrawItem> outlined_;
  std::vector<DrawItem> casters_;
  std::vector<ScreenPass*> passes_;
  std::vector<Matrix4> skin_;
  std::vector<const Renderer*> warnedRenderers_;
  uint64_t frames_ = 0;
};

}  // namespace engine::gl
