#pragma once
// Tells which interface element is under a touch or the mouse, and delivers touches to the elements:
// a touch that begins on an element presses the nearest pointer handler (a button) from the topmost
// element up through its parents; when it ends on the same handler, that handler is clicked.
//
// Only active elements that stop touches count: a graphic with `raycastTarget`, switched on, with no
// canvas group above letting touches through. Topmost is drawn last: screen canvases over
// world-space ones, higher sorting orders over lower, later siblings and children over earlier
// elements and parents. Touches are delivered; the mouse is not (on the desktop it is touch 0).
//
// Keyboard focus: the arrow keys (and a gamepad's d-pad and left stick) move it between the usable
// buttons of the screen canvases, Tab to the next in draw order (Shift+Tab the one before), and Return
// (the gamepad's A) presses the focused one (as a tap would: only while it is usable).

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handles.h"
#include "engine/input/InputState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {

class Button;

class EventSystem : public Component {
 public:
  // The event system of the running game, or nullptr when the scene has none.
  static EventSystem* current();

  // How a screen point becomes a ray, for world-space canvases. Unset, the main camera's ray is used;
  // with no main camera either, world-space canvases cannot be touched.
  ScreenRayFunction screenPointToRay;
  // Whether the arrow keys, Tab and Return move and use the focus.
  bool navigationKeys = true;

  // The button keyboard focus is on, or nullptr.
  Button* selected() const;
  void SetSelected(Button* button);

  // Is the mouse over an element?
  bool IsPointerOverGameObject() const;
  // Is the touch of this finger (down in this frame) over an element?
  bool IsPointerOverGameObject(int fingerId) const;
  // The topmost element under a screen point, or nullptr.
  GameObject* Raycast(const Vector2& screenPoint) const;
  // Every element under a screen point, topmost first (replaces the contents of `hits`).
  void RaycastAll(const Vector2& screenPoint, std::vector<GameObject*>& hits) const;

  // Delivers this frame's touches and focus keys (the interface area calls it at the start of the frame).
  void Process();

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Press {
    int fingerId = -1;  // -1: free
    Ref<Component> handler;
    Vector2 position{0.0f};
  };

  const ScreenRayFunction& RayFunction() const;
  Press* FindPress(int fingerId);
  void Began(const Touch& touch);
  void Finished(const Touch& touch);
  void ReleaseAllPresses();
  void Navigate(const InputState& input);

  std::array<Press, InputState::kMaxTouches> presses_{};
  Ref<Button> selected_;
};

// The nearest enabled pointer handler on the object or its parents, as a component; nullptr if none.
Component* FindPointerHandler(GameObject* object);

}  // namespace engine::ui
