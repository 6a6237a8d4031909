#pragma once
// Shows the children of its element only inside the element's rectangle (a ticker's strip, a
// scrolling list): what lies outside is neither drawn nor touched. Masks inside masks show only
// where all of them overlap. Switched off, it clips nothing.

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class RectMask : public Component {
 public:
  // Whether the object has a mask that is switched on.
  static bool Clips(const GameObject& object);
};

}  // namespace engine::ui
