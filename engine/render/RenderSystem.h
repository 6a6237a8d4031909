#pragma once
// The rendering model in the frame: every enabled renderer, camera, light and particle system, and the
// global shader values. Without a backend (headless) it keeps all of this and draws nothing; with one it
// draws in OnDraw. Frames are the size of engine::Screen, which the window keeps up to date.

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/Color.h"
#include "engine/render/Environment.h"
#include "engine/render/GlobalShaderValues.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderQuality.h"

namespace engine {

class Camera;
struct Image;
class Light;
class ParticleSystem;
class Renderer;
class ScreenPass;

class RenderSystem final : public EngineSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;

  void OnDraw() override;

  void SetBackend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }
  RenderBackend* backend() const { return backend_.get(); }

  // Drawing surface in pixels (engine::Screen).
  int screenWidth() const;
  int screenHeight() const;

  GlobalShaderValues& globals() { return globals_; }
  const GlobalShaderValues& globals() const { return globals_; }
  Color ambientLight{0.35f, 0.37f, 0.42f, 1.0f};
  Environment environment;
  // What the frame may spend (shadows, post effects, render scale); until the game sets a preset, the
  // full size without shadows.
  RenderQuality quality;

  // The next drawn frame is copied into `image` (kept by the caller until that frame is drawn).
  void CaptureNextFrame(Image* image) { capture_ = image; }
  bool captureDone() const { return capture_ == nullptr; }

  void AddOverlay(RenderOverlay& overlay);
  void RemoveOverlay(RenderOverlay& overlay);
  const std::vector<RenderOverlay*>& overlays() const { return overlays_; }

  // Registration by the components while they are enabled.
  void Register(Renderer& renderer);
  void Unregister(Renderer& renderer);
  void Register(Camera& camera);
  void Unregister(Camera& camera);
  void Register(Light& light);
  void Unregister(Light& light);
  void Register(ParticleSystem& particles);
  void Unregister(ParticleSystem& particles);
  void Register(ScreenPass& pass);
  void Unregister(ScreenPass& pass);

  const std::vector<Renderer*>& renderers() const { return renderers_; }
  // In the order they were enabled.
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }
  // In the order they were switched on; the backend draws them by their `order`.
  const std::vector<ScreenPass*>& screenPasses() const { return screenPasses_; }
  Camera* mainCamera() const;

 private:
  std::unique_ptr<RenderBackend> backend_;
  GlobalShaderValues globals_;
  Image* capture_ = nullptr;
  std::vector<RenderOverlay*> overlays_;
  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<ParticleSystem*> particleSystems_;
  std::vector<ScreenPass*> screenPasses_;
};

}  // namespace engine
