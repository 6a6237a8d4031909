/*
 * Connects SDL's event queue and the window to the engine's frame. OnFrameBegin empties the queue
 * through Handle, which updates the application's state and the screen size before passing the
 * event to the input backend and then the listeners. A listener therefore already sees the new
 * size when a resize reaches it. OnFrameEnd swaps the buffers.
 */
#include "engine/window/WindowSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputBackend.h"

namespace engine {

WindowSystem::WindowSystem(Engine& engine, std::shared_ptr<Window> window)
    : engine_(engine), window_(std::move(window)) {
  listeners_.reserve(4);
  FollowKeepScreenAwake();
}

WindowSystem::~WindowSystem() = default;

void WindowSystem::ConnectInput(SdlInputBackend& input) {
  // Kept as a plain pointer, so the backend must outlive its use here; the sync gives it the
  // current size without waiting for a resize.
  input_ = &input;
  SyncScreenSize();
}

int WindowSystem::AddListener(Listener listener) {
  // Ids start at 1 and are not reused after removal; removing an unknown id changes nothing.
  listeners_.push_back({nextListenerId_, std::move(listener)});
  return nextListenerId_++;
}

void WindowSystem::RemoveListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; }),
                   listeners_.end());
}

void WindowSystem::OnFrameBegin() {
  FollowKeepScreenAwake();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Handle(event);
}

void WindowSystem::Handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) engine_.application().Quit();
  if (event.type == SDL_WINDOWEVENT) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_MINIMIZED:
        engine_.SetApplicationPaused(true);
        break;
      case SDL_WINDOWEVENT_RESTORED:
        engine_.SetApplicationPaused(false);
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        engine_.SetApplicationFocused(true);
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        engine_.SetApplicationFocused(false);
        break;
      // SDL sends this for resizes made by the program as well as by the user, so fullscreen
      // switches are followed too.
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        SyncScreenSize();
        break;
      default:
        break;
    }
  }
  if (input_ != nullptr) input_->HandleEvent(event);
  // The loop walks the list itself, so a listener must not add or remove listeners during its
  // call.
  for (const Entry& entry : listeners_) entry.listener(event);
}

void WindowSystem::FollowKeepScreenAwake() {
  // SDL prevents the screen saver by itself when its video starts, so the setting is told both ways.
  const ScreenSaver wanted = engine_.application().keepScreenAwake() ? ScreenSaver::Prevented : ScreenSaver::Allowed;
  // Unknown equals neither setting, so the constructor's call gets past this check.
  if (wanted == screenSaver_) return;
  screenSaver_ = wanted;
  if (wanted == ScreenSaver::Prevented) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

void WindowSystem::OnFrameEnd() { window_->Present(); }

void WindowSystem::SyncScreenSize() {
  int width = 0, height = 0, points = 0, unusedHeight = 0;
  window_->DrawableSize(width, height);
  SDL_GetWindowSize(window_->native(), &points, &unusedHeight);
  if (input_ != nullptr) {
    // The scale is pixels per point: 2560 pixels over 1280 points gives 2.0, and a width of 0
    // points falls back to 1.0 instead of dividing by zero.
    input_->SetWindowSize(width, height, points > 0 ? static_cast<float>(width) / static_cast<float>(points) : 1.0f);
  }
  Screen::SetSize(width, height);
}

}  // namespace engine
