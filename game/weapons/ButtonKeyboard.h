#pragma once
// Lets a keyboard key press an interface button: the key going down runs the button's click
// listeners directly, whether or not the button can be pressed by touch right now.

#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"

namespace engine::ui {
class Button;
}

namespace game {

class ButtonKeyboard : public engine::Component {
 public:
  engine::ui::Button* uiButton = nullptr;
  engine::KeyCode triggerKey = engine::KeyCode::Space;

  void Update() override;
};

}  // namespace game
