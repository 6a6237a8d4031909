#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context (through libepoxy), high-DPI aware.

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
  int width = 1280;  // logical size in screen points; the drawable size may be larger on high-DPI screens
  int height = 720;
  bool fullscreen = false;  // the desktop's resolution, borderless
  bool vsync = true;
  bool hidden = false;
  // False: the player's stored window options leave this window alone (the render benchmark and
  // screenshot runs keep the size and pacing they were started with).
  bool followPlayerOptions = true;
  std::string title = "Edgewatch";
};

class Window {
 public:
  // A window with a current GL context, or nullptr (with one log line saying why) when no display,
  // window or context can be had.
  static std::shared_ptr<Window> Open(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* native() const { return window_; }
  void* glContext() const { return context_; }
  // Pixels the GL framebuffer has (larger than the logical size on high-DPI screens).
  void DrawableSize(int& width, int& height) const;
  void SetVsync(bool on);
  bool vsync() const { return vsync_; }
  // Borderless at the desktop's resolution, or back to a window of its last windowed size.
  void SetFullscreen(bool on);
  bool fullscreen() const;
  // The windowed size in screen points (kept for when the window leaves fullscreen), centred again.
  void SetWindowedSize(int width, int height);
  void LogicalSize(int& width, int& height) const;
  // Frames per second the loop holds to at most; 0 leaves the pacing to vertical sync.
  void SetFrameCap(int framesPerSecond) { frameCap_ = framesPerSecond > 0 ? framesPerSecond : 0; }
  int frameCap() const { return frameCap_; }
  bool followsPlayerOptions() const { return followPlayerOptions_; }
  void Present();

 private:
  Window(SDL_Window* window, void* context) : window_(window), context_(context) {}

  SDL_Window* window_;
  void* context_;
  bool vsync_ = false;
  bool followPlayerOptions_ = true;
  int frameCap_ = 0;
};

}  // namespace engine
