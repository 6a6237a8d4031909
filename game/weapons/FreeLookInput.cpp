#include "game/weapons/FreeLookInput.h"

#include "engine/camera/FreeLookCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace game {

void FreeLookInput::Start() {
  if (freeLookCamera == nullptr) freeLookCamera = gameObject().GetComponent<engine::FreeLookCamera>();
  if (freeLookCamera == nullptr) {
    engine::Log::Error("FreeLookInput on '{}' has no free-look camera", gameObject().name());
    return;
  }
  freeLookCamera->xAxis.inputAxisName.clear();
  freeLookCamera->yAxis.inputAxisName.clear();
}

void FreeLookInput::Update() {
  if (freeLookCamera == nullptr) return;
  const bool live = engine::Input::GetMouseButton(0) ||
                    (engine::Input::touchCount() == 1 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Moved);
  if (!live) {
    freeLookCamera->xAxis.inputAxisValue = 0.0f;
    freeLookCamera->yAxis.inputAxisValue = 0.0f;
    return;
  }
  // A drag over the interface belongs to the interface; the last values stand.
  if (IsPointerOverUIObject()) return;
  freeLookCamera->xAxis.inputAxisValue = engine::Input::GetAxis(XAxisName);
  freeLookCamera->yAxis.inputAxisValue = engine::Input::GetAxis(YAxisName);
}

bool FreeLookInput::IsPointerOverUIObject() const {
  const engine::ui::EventSystem* events = engine::ui::EventSystem::current();
  if (events == nullptr) return false;
  // Scripted and real fingers need not move the mouse, so a finger's own position counts first.
  const engine::Vector2 pointer =
      engine::Input::touchCount() == 1 ? engine::Input::GetTouch(0).position : engine::Input::mousePosition();
  return events->Raycast(pointer) != nullptr;
}

}  // namespace game
