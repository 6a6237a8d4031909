#include "engine/window/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {
namespace {

// SDL falls back to drivers that draw to no screen at all; they count as a display only when asked
// for by name (SDL_VIDEODRIVER=offscreen), as a test machine without X may do.
bool DrawsToNoScreen() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view name = driver ? driver : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return (name == "offscreen" || name == "dummy") && (asked == nullptr || name != asked);
}

// The video subsystem and the GL library stay loaded once a window has opened, for the rest of the
// process: unloading the GL driver between windows (tests open many) costs time, and a driver unloaded
// before exit leaves its allocations unnamed in leak reports.
void KeepVideoLoaded() {
  static const bool kept = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  (void)kept;
}

}  // namespace

std::shared_ptr<Window> Window::Open(const WindowOptions& options) {
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Warning("No display can be opened ({}); running headless", SDL_GetError());
    return nullptr;
  }
  if (DrawsToNoScreen()) {
    Log::Warning("No display can be opened (only SDL's {} driver is there); running headless",
                 SDL_GetCurrentVideoDriver());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
  if (window == nullptr) {
    Log::Warning("The window cannot be created ({}); running headless", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    Log::Warning("No OpenGL 3.3 core context can be had ({}); running headless", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GL_MakeCurrent(window, context);
  KeepVideoLoaded();
  std::shared_ptr<Window> opened(new Window(window, context));
  opened->SetVsync(options.vsync);
  opened->followPlayerOptions_ = options.followPlayerOptions;
  return opened;
}

Window::~Window() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void Window::SetVsync(bool on) {
  vsync_ = on;
  // Adaptive sync first, as it tears rather than stalls on a late frame; plain sync where it is missing.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && on) {
    Log::Warning("Vertical sync is not available here: {}", SDL_GetError());
  }
}

void Window::SetFullscreen(bool on) {
  if (on == fullscreen()) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning("The window cannot {} fullscreen: {}", on ? "go" : "leave", SDL_GetError());
  }
}

bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::SetWindowedSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  SDL_SetWindowSize(window_, width, height);
  if (!fullscreen()) SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void Window::LogicalSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void Window::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
