/*
 * Polls the key each frame and invokes the click event once per press.
 */
#include "game/weapons/ButtonKeyboard.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace game {

void ButtonKeyboard::Update() {
  if (uiButton == nullptr || !engine::Input::GetKeyDown(triggerKey)) return;
  uiButton->onClick.Invoke();
}

}  // namespace game
