#pragma once
// What draws the render model: the OpenGL renderer in a window, nothing when headless.

namespace engine {

struct Image;
class RenderSystem;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Draws the scene through every enabled camera, then the overlays; fills `capture` with the result
  // when it is not nullptr.
  virtual void DrawFrame(RenderSystem& render, Image* capture) = 0;
};

// Drawn over the 3D scene, in the order added (the interface goes here).
class RenderOverlay {
 public:
  virtual ~RenderOverlay() = default;
  virtual void DrawOverlay(int width, int height) = 0;
};

}  // namespace engine
