/*
 * Maps canvas points to ImGui's frame coordinates; Begin must come before ToFrame, as it sets the
 * canvas, camera and scale that ToFrame uses.
 */
#include "engine/ui/draw/CanvasProjection.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

bool CanvasProjection::Begin(const Canvas& canvas, int width, int height) {
  canvas_ = &canvas;
  height_ = static_cast<float>(height);
  // Canvases are laid out on engine::Screen; the frame is normally that size, but follows the window.
  scale_ = {static_cast<float>(width) / static_cast<float>(std::max(Screen::width(), 1)),
            static_cast<float>(height) / static_cast<float>(std::max(Screen::height(), 1))};
  camera_ = canvas.renderMode == RenderMode::WorldSpace ? Camera::main() : nullptr;
  // ToFrame takes a null camera to mean a screen canvas, so a world-space canvas without one is
  // refused here.
  return canvas.renderMode == RenderMode::ScreenSpace || camera_ != nullptr;
}

bool CanvasProjection::ToFrame(const Vector2& canvasPoint, ImVec2& out) const {
  Vector2 screen = canvasPoint;
  if (camera_ != nullptr) {
    const Vector3 seen = camera_->WorldToScreenPoint(canvas_->CanvasToWorld(canvasPoint));
    if (seen.z <= camera_->nearClipPlane) return false;
    screen = {seen.x, seen.y};
  }
  // Flips y after scaling: at scale 1 in a 720-pixel frame, y 100 becomes 620.
  out = ImVec2(screen.x * scale_.x, height_ - screen.y * scale_.y);
  return true;
}

}  // namespace engine::ui
