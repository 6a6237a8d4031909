#pragma once
// What the decision panel shows of a backpack item: its name and its icon.

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace game {

class ItemData : public engine::Component {
 public:
  std::string itemNameOrSpecs;
  engine::ui::SpritePtr itemIcon;  // none: the panel shows no icon
};

}  // namespace game
