#pragma once
// The window in the frame: pumps SDL's events at the start of the frame (quit, minimise, restore and
// focus reach the application; every event reaches the input backend and the listeners) and shows the
// drawn frame at its end. The screen size (engine::Screen) follows the window's drawable size.
//
// Added before the input system, so that events polled here are read by input in the same frame.
//
// It also keeps the application's "keep the screen awake" setting: at the start of each frame the
// desktop's screen saver is switched off while the setting is on, and allowed again when it is off.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/window/Window.h"

union SDL_Event;

namespace engine {

class Engine;
class SdlInputBackend;

class WindowSystem final : public EngineSystem {
 public:
  using Listener = std::function<void(const SDL_Event&)>;

  WindowSystem(Engine& engine, std::shared_ptr<Window> window);
  ~WindowSystem() override;

  void OnFrameBegin() override;
  void OnFrameEnd() override;

  Window& window() { return *window_; }
  // The input backend gets every event and the window's size from now on.
  void ConnectInput(SdlInputBackend& input);
  // Every event, in the order SDL delivers them, after the window and the input have acted on it.
  // Returns an id for RemoveListener.
  int AddListener(Listener listener);
  void RemoveListener(int id);
  // Sets engine::Screen (and the input's window size) from the window; resizes do this on their own.
  void SyncScreenSize();

 private:
  void Handle(const SDL_Event& event);
  // Tells SDL about a change of the keep-awake setting (and about the setting on the first call).
  void FollowKeepScreenAwake();

  Engine& engine_;
  std::shared_ptr<Window> window_;
  SdlInputBackend* input_ = nullptr;
  struct Entry {
    int id;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  int nextListenerId_ = 1;
  enum class ScreenSaver : uint8_t { Unknown, Allowed, Prevented };
  ScreenSaver screenSaver_ = ScreenSaver::Unknown;
};

}  // namespace engine
