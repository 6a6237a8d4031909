#pragma once
// A group of food items a survivor may carry; food may always pass. An examination shows at most two
// items of one set, picked at random.

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

struct FoodSet {
  std::string setName;
  std::vector<engine::GameObject*> foodItems;  // scene objects, owned by the scene
};

}  // namespace game
