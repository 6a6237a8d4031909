#pragma once
// The window in the frame: pumps SDL's events at the start of the frame (quit, minimise, restore and
// focus reach the application; every event reaches the listeners, such as the input backend) and shows
// the drawn frame at its end.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/window/Window.h"

union SDL_Event;

namespace engine {

class Engine;

class WindowSystem final : public EngineSystem {
 public:
  using Listener = std::function<void(const SDL_Event&)>;

  WindowSystem(Engine& engine, std::shared_ptr<Window> window);
  ~WindowSystem() override;

  void OnFrameBegin() override;
  void OnFrameEnd() override;

  Window& window() { return *window_; }
  // Every event, in the order SDL delivers them, after the window has acted on it. Returns an id for
  // RemoveListener.
  int AddListener(Listener listener);
  void RemoveListener(int id);

 private:
  void Handle(const SDL_Event& event);
  void UpdateScreenSize();

  Engine& engine_;
  std::shared_ptr<Window> window_;
  struct Entry {
    int id;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  int nextListenerId_ = 1;
};

}  // namespace engine
