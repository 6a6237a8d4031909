/*
 * Works out the button's look and whether it may be clicked afresh on each call, from its flag,
 * its groups and the event system. The one thing it tracks itself is how many fingers hold it
 * down, which the pointer events and OnDisable keep up to date.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroups::Interactable(gameObject());
}

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

// The order is the precedence: disabled hides a press, and a press hides the focus.
Button::State Button::state() const {
  if (!IsInteractable()) return State::Disabled;
  if (pressingFingers_ > 0) return State::Pressed;
  const EventSystem* events = EventSystem::current();
  return events != nullptr && events->selected() == this ? State::Selected : State::Normal;
}

const Color& Button::stateColor() const {
  switch (state()) {
    case State::Selected:
      return selectedColor;
    case State::Pressed:
      return pressedColor;
    case State::Disabled:
      return disabledColor;
    case State::Normal:
      break;
  }
  return normalColor;
}

void Button::Awake() {
  if (targetGraphic == nullptr) targetGraphic = gameObject().GetComponent<Graphic>();
}

// Without this, a finger held while the button is switched off could leave it looking pressed on
// its return.
void Button::OnDisable() { pressingFingers_ = 0; }

void Button::OnPointerDown(const PointerEvent& event) {
  (void)event;
  if (IsInteractable()) ++pressingFingers_;
}

void Button::OnPointerUp(const PointerEvent& event) {
  (void)event;
  // An up can arrive without a counted down, when the button was unusable at the touch or
  // OnDisable cleared the count.
  if (pressingFingers_ > 0) --pressingFingers_;
}

void Button::OnPointerClick(const PointerEvent& event) {
  (void)event;
  Press();
}

}  // namespace engine::ui
