#include "engine/window/WindowedRendering.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/draw/InterfaceRenderer.h"
#include "engine/window/WindowSystem.h"

namespace engine {

bool AttachWindow(Engine& engine, const WindowOptions& options) {
  std::shared_ptr<Window> window = Window::Open(options);
  if (window == nullptr) return false;
  WindowSystem& windowSystem = engine.AddSystem<WindowSystem>(engine, window);
  // Input comes from the window's events, read right after the window has polled them.
  if (engine.GetSystem<InputSystem>() == nullptr) {
    auto input = std::make_unique<SdlInputBackend>();
    SdlInputBackend& backend = *input;
    engine.AddSystem<InputSystem>(std::move(input));
    windowSystem.ConnectInput(backend);
  } else {
    Log::Warning("Input was set up before the window opened; it stays scripted and the window's events go unread");
    windowSystem.SyncScreenSize();
  }
  // The renderer keeps the window (and so its GL context) alive for as long as it lives.
  auto renderer = std::make_unique<gl::GlRenderer>(window);
  if (!renderer->ready()) Log::Error("The renderer's shaders did not build; the window shows only clear colours");
  engine.GetOrAddSystem<RenderSystem>().SetBackend(std::move(renderer));
  // The interface is drawn over the scene as the renderer's overlay.
  ui::AttachInterfaceDrawing(engine, window);
  return true;
}

}  // namespace engine
