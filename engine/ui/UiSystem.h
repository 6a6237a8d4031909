#pragma once
// The interface area in the frame: it keeps the enabled canvases and event systems, and at the start
// of each frame, once input is read, lets the current event system deliver the frame's touches.

#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine::ui {

class Canvas;
class EventSystem;

class UiSystem : public EngineSystem {
 public:
  UiSystem();

  void OnFrameBegin() override;

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  // Back to front: world-space canvases, then screen canvases by sorting order, equal orders in the
  // order they were enabled.
  const std::vector<Canvas*>& canvasesInDrawOrder();

  void AddEventSystem(EventSystem& eventSystem);
  void RemoveEventSystem(EventSystem& eventSystem);
  // The most recently enabled event system, or nullptr.
  EventSystem* currentEventSystem() const { return eventSystems_.empty() ? nullptr : eventSystems_.back(); }

 private:
  struct Entry {
    Canvas* canvas;
    uint64_t sequence;
  };
  std::vector<Entry> canvases_;
  std::vector<Canvas*> drawOrder_;
  uint64_t nextSequence_ = 0;
  std::vector<EventSystem*> eventSystems_;
};

}  // namespace engine::ui
