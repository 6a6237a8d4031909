#pragma once
// The one place where interface coordinates become ImGui's: ours have their origin at the bottom-left
// with y up, ImGui's at the top-left with y down. A screen canvas maps its canvas space (screen
// pixels) onto the frame; a world-space canvas is projected through the main camera.

#include <imgui.h>

#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class Canvas;

class CanvasProjection {
 public:
  // For a frame of `width` × `height` pixels. False when a world-space canvas has no camera to be
  // seen through.
  bool Begin(const Canvas& canvas, int width, int height);

  // A point of canvas space in ImGui's frame coordinates; false when it lies behind the camera.
  bool ToFrame(const Vector2& canvasPoint, ImVec2& out) const;

 private:
  const Canvas* canvas_ = nullptr;
  const Camera* camera_ = nullptr;
  float height_ = 0.0f;
  Vector2 scale_{1.0f};  // frame pixels per screen pixel
};

}  // namespace engine::ui
