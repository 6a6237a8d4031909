#pragma once
// A group of restricted items (weapons, drugs, ...): every item listed in any restricted category is
// one the player must confiscate. The items are scene objects the backpack search lays out.

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

struct ItemCategory {
  std::string categoryName;
  std::vector<engine::GameObject*> items;  // scene objects, owned by the scene
};

}  // namespace game
