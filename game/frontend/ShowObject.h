#pragma once
// Interface objects are shown and hidden by switching them on and off; an unset one is skipped, as
// optional panels and controls of a scene may be.

#include "engine/core/GameObject.h"

namespace game {

inline void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace game
