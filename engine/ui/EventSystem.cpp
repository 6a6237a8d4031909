/*
 * Turns touches into down, up and click calls on pointer handlers, and key presses into moves of
 * the focused button. Began stores the finger, its handler and the start position in a slot of
 * `presses_`; Finished finds that slot by finger, frees it and delivers the up and perhaps the
 * click. Switching the component off sends the outstanding ups, so a handler isn't left pressed.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/UiRaycast.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

// PointerHandler is no Component, so the cast crosses between two bases of the object and gives
// nullptr when the component doesn't hear touches.
PointerHandler* AsHandler(Component* component) { return dynamic_cast<PointerHandler*>(component); }

// Returns false without a main camera and leaves both outputs as they were.
bool MainCameraRay(const Vector2& screenPoint, Vector3& origin, Vector3& direction) {
  const Camera* camera = Camera::main();
  if (camera == nullptr) return false;
  const CameraRay ray = camera->ScreenPointToRay(screenPoint);
  origin = ray.origin;
  direction = ray.direction;
  return true;
}

}  // namespace

// On one object the first usable handler in component order wins. A disabled handler doesn't end
// the search, so the touch can reach a handler on a parent instead.
Component* FindPointerHandler(GameObject* object) {
  for (Transform* t = object != nullptr ? &object->transform() : nullptr; t != nullptr; t = t->parent()) {
    for (const auto& component : t->gameObject().components()) {
      if (AsHandler(component.get()) != nullptr && component->isActiveAndEnabled()) return component.get();
    }
  }
  return nullptr;
}

EventSystem* EventSystem::current() {
  if (!Engine::HasCurrent()) return nullptr;
  const UiSystem* ui = Engine::Current().GetSystem<UiSystem>();
  return ui != nullptr ? ui->currentEventSystem() : nullptr;
}

bool EventSystem::IsPointerOverGameObject() const { return Raycast(Input::mousePosition()) != nullptr; }

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
  const Touch* touch = Input::System().state().FindTouch(fingerId);
  return touch != nullptr && Raycast(touch->position) != nullptr;
}

const ScreenRayFunction& EventSystem::RayFunction() const {
  // Static because the function returns a reference; a local one would be gone by the time the
  // caller used it.
  static const ScreenRayFunction mainCamera = &MainCameraRay;
  return screenPointToRay ? screenPointToRay : mainCamera;
}

GameObject* EventSystem::Raycast(const Vector2& screenPoint) const {
  return RaycastTopmost(Engine::Current().GetOrAddSystem<UiSystem>(), screenPoint, RayFunction());
}

void EventSystem::RaycastAll(const Vector2& screenPoint, std::vector<GameObject*>& hits) const {
  hits.clear();
  // The `ui::` is needed: the member of the same name hides the free function here.
  ui::RaycastAll(Engine::Current().GetOrAddSystem<UiSystem>(), screenPoint, RayFunction(), hits);
}

Button* EventSystem::selected() const { return selected_.get(); }

void EventSystem::SetSelected(Button* button) { selected_ = Ref<Button>(button); }

void EventSystem::Process() {
  const InputState& input = Input::System().state();
  for (int i = 0; i < input.touchCount(); ++i) {
    const Touch touch = input.touch(i);  // a copy: handlers may do anything, input stays as it is
    if (touch.phase == TouchPhase::Began) {
      Began(touch);
    } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      Finished(touch);
    }
  }
  // Keys are the game's input, held while a full-screen advertisement is up; the touches above reach
  // the advertisement's backdrop then, which stops them.
  if (navigationKeys) Navigate(Input::System().gameState());
}

// Each step starts from the focus the previous one left, so Right and Up going down in the same
// frame move twice, and Return presses the button just reached.
void EventSystem::Navigate(const InputState& input) {
  static constexpr struct {
    KeyCode key;
    Vector2 direction;
  } kMoves[] = {{KeyCode::RightArrow, {1.0f, 0.0f}},
                {KeyCode::LeftArrow, {-1.0f, 0.0f}},
                {KeyCode::UpArrow, {0.0f, 1.0f}},
                {KeyCode::DownArrow, {0.0f, -1.0f}}};
  for (const auto& move : kMoves) {
    if (!input.keyDown(move.key)) continue;
    UiSystem& ui = Engine::Current().GetOrAddSystem<UiSystem>();
    // With no button that way the focus stays where it is.
    if (Button* next = FindFocusTarget(ui, selected(), move.direction)) SetSelected(next);
  }
  if (input.keyDown(KeyCode::Tab)) {
    const bool backwards = input.key(KeyCode::LeftShift) || input.key(KeyCode::RightShift);
    UiSystem& ui = Engine::Current().GetOrAddSystem<UiSystem>();
    if (Button* next = FindNextInOrder(ui, selected(), !backwards)) SetSelected(next);
  }
  if (input.keyDown(KeyCode::Return)) {
    if (Button* button = selected()) button->Press();
  }
}

// Also finds a free slot when asked for -1, so a real finger id must not be -1.
EventSystem::Press* EventSystem::FindPress(int fingerId) {
  for (Press& press : presses_) {
    if (press.fingerId == fingerId) return &press;
  }
  return nullptr;
}

void EventSystem::Began(const Touch& touch) {
  Press* press = FindPress(touch.fingerId);  // one left from a touch whose end we never saw
  if (press == nullptr) press = FindPress(-1);
  // With every slot taken the touch is ignored, and its end will find no press either.
  if (press == nullptr) return;
  Component* handler = FindPointerHandler(Raycast(touch.position));
  *press = {touch.fingerId, Ref<Component>(handler), touch.position};
  // The slot is filled before this call, so if the handler switches the event system off, the
  // release still finds the press and sends its up.
  if (handler != nullptr) AsHandler(handler)->OnPointerDown({touch.fingerId, touch.position, touch.position});
}

void EventSystem::Finished(const Touch& touch) {
  Press* press = FindPress(touch.fingerId);
  if (press == nullptr) return;
  // Handler and positions are read out before the slot is cleared, and it is cleared before any
  // callback. Otherwise a handler switching the event system off would get a second up from
  // ReleaseAllPresses.
  Component* pressed = press->handler.get();
  const PointerEvent event{touch.fingerId, touch.position, press->position};
  *press = Press{};
  if (pressed == nullptr) return;
  AsHandler(pressed)->OnPointerUp(event);
  // A cancelled touch gets its up but no click. Likewise a finger that goes down on one button and
  // lifts over another gives the first an up and neither a click.
  if (touch.phase != TouchPhase::Ended) return;
  // The up may have switched things around; the click goes only where the touch still is.
  if (FindPointerHandler(Raycast(touch.position)) == pressed && pressed->isActiveAndEnabled()) {
    AsHandler(pressed)->OnPointerClick(event);
  }
}

// Sends ups without clicks. The last touch position isn't stored, so the press position stands in
// for it; each slot is cleared before its callback, so a nested release can't repeat the up.
void EventSystem::ReleaseAllPresses() {
  for (Press& press : presses_) {
    Component* pressed = press.handler.get();
    const PointerEvent event{press.fingerId, press.position, press.position};
    press = Press{};
    if (pressed != nullptr) AsHandler(pressed)->OnPointerUp(event);
  }
}

void EventSystem::OnEnable() { Engine::Current().GetOrAddSystem<UiSystem>().AddEventSystem(*this); }

void EventSystem::OnDisable() {
  // Looks only for an existing interface system, since there is nothing to unregister from without
  // one.
  if (auto* ui = Engine::Current().GetSystem<UiSystem>()) ui->RemoveEventSystem(*this);
  // Nothing would tell the pressed buttons that their touches ended.
  ReleaseAllPresses();
}

}  // namespace engine::ui
