#include "engine/window/WindowedRendering.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/window/WindowSystem.h"

namespace engine {

bool AttachWindow(Engine& engine, const WindowOptions& options) {
  std::shared_ptr<Window> window = Window::Open(options);
  if (window == nullptr) return false;
  engine.AddSystem<WindowSystem>(engine, window);
  // The renderer keeps the window (and so its GL context) alive for as long as it lives.
  auto renderer = std::make_unique<gl::GlRenderer>(window);
  if (!renderer->ready()) Log::Error("The renderer's shaders did not build; the window shows only clear colours");
  engine.GetOrAddSystem<RenderSystem>().SetBackend(std::move(renderer));
  return true;
}

}  // namespace engine
