#pragma once
// Draws the interface model over the 3D scene with Dear ImGui's draw lists: every canvas in draw
// order, each element as the model describes it. Only ImGui's drawing is used: touches and clicks
// reach the interface through the engine's EventSystem, and ImGui keeps no state file.

#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/gl/GlResources.h"
#include "engine/ui/draw/InterfaceFonts.h"

struct ImGuiContext;

namespace engine {
class Engine;
}

namespace engine::ui {

class InterfaceRenderer final : public EngineSystem, public RenderOverlay {
 public:
  // Needs the window's GL context current; `context` keeps it alive for as long as this lives.
  explicit InterfaceRenderer(std::shared_ptr<void> context);
  ~InterfaceRenderer() override;
  InterfaceRenderer(const InterfaceRenderer&) = delete;
  InterfaceRenderer& operator=(const InterfaceRenderer&) = delete;

  bool ready() const { return ready_; }
  void DrawOverlay(int width, int height) override;

 private:
  std::shared_ptr<void> context_;
  // The interface's own GPU copies of the sprites' textures (freed before the context goes).
  gl::GlResources textures_;
  ImGuiContext* imgui_ = nullptr;
  InterfaceFonts fonts_;
  uint64_t frames_ = 0;
  bool ready_ = false;
};

// Makes the engine draw its interface in the window from the next frame on (the window calls it once
// its renderer is in place). False, with a log line, when ImGui's renderer cannot start.
bool AttachInterfaceDrawing(Engine& engine, std::shared_ptr<void> context);

}  // namespace engine::ui
