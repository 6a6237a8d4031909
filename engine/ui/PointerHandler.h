#pragma once
// A component that hears touches on the interface element it sits on (or on any element below it).
// Derive from it next to engine::Component. The event system finds the nearest handler from the
// topmost element under the touch up through its parents.

#include "engine/core/Math.h"

namespace engine::ui {

struct PointerEvent {
  int fingerId = -1;
  Vector2 position{0.0f};       // screen pixels, bottom-left origin
  Vector2 pressPosition{0.0f};  // where the touch began
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // The touch began on this element.
  virtual void OnPointerDown(const PointerEvent& event) { (void)event; }
  // The touch that began here ended or was cancelled, wherever it is now.
  virtual void OnPointerUp(const PointerEvent& event) { (void)event; }
  // The touch began and ended on this element.
  virtual void OnPointerClick(const PointerEvent& event) { (void)event; }
};

}  // namespace engine::ui
