#pragma once
// A control that runs its click listeners when a touch begins and ends on it, while it can be used.

#include "engine/core/Component.h"
#include "engine/ui/ClickEvent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {

class Button : public Component, public PointerHandler {
 public:
  enum class State { Normal, Selected, Pressed, Disabled };

  ClickEvent onClick;
  bool interactable = true;
  // The graphic drawn in the state's tint; the graphic on the button's own object unless set.
  Graphic* targetGraphic = nullptr;
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color selectedColor{0.9f, 0.9f, 0.9f, 1.0f};  // holding the keyboard focus
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void SetInteractable(bool value) { interactable = value; }
  // Usable: its own flag, every group above allowing it, and switched on in an active object.
  bool IsInteractable() const;
  // A click as a tap gives one: runs the listeners only when the button is usable. To run them
  // whatever the state (a keyboard shortcut), call onClick.Invoke().
  void Press();

  State state() const;
  // The tint of the current state, for drawing `targetGraphic`.
  const Color& stateColor() const;

  void Awake() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;

 private:
  int pressingFingers_ = 0;
};

}  // namespace engine::ui
