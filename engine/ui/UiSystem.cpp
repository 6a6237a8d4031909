#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

UiSystem::UiSystem() {
  canvases_.reserve(16);
  drawOrder_.reserve(16);
}

void UiSystem::OnFrameBegin() {
  // Systems run in the order they were added; reading here makes sure this frame's input is in.
  Input::System().ReadFrame();
  if (EventSystem* eventSystem = currentEventSystem()) eventSystem->Process();
}

void UiSystem::Register(Canvas& canvas) {
  Unregister(canvas);
  canvases_.push_back({&canvas, nextSequence_++});
}

void UiSystem::Unregister(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Entry& entry) { return entry.canvas == &canvas; });
}

const std::vector<Canvas*>& UiSystem::canvasesInDrawOrder() {
  // Sorting orders are plain fields and may change at any time, so the order is taken afresh.
  std::sort(canvases_.begin(), canvases_.end(), [](const Entry& a, const Entry& b) {
    const bool aWorld = a.canvas->renderMode == RenderMode::WorldSpace;
    const bool bWorld = b.canvas->renderMode == RenderMode::WorldSpace;
    if (aWorld != bWorld) return aWorld;
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
    return a.sequence < b.sequence;
  });
  drawOrder_.clear();
  for (const Entry& entry : canvases_) drawOrder_.push_back(entry.canvas);
  return drawOrder_;
}

void UiSystem::AddEventSystem(EventSystem& eventSystem) {
  RemoveEventSystem(eventSystem);
  eventSystems_.push_back(&eventSystem);
}

void UiSystem::RemoveEventSystem(EventSystem& eventSystem) { std::erase(eventSystems_, &eventSystem); }

}  // namespace engine::ui
