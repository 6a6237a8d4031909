#pragma once
// One kind of symptom on a survivor: the alternative decal objects that can show it, all hidden until
// the group is chosen. An entry may be empty (a variant the template lacks); it is skipped.

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

struct SymptomGroup {
  std::string name;
  std::vector<engine::GameObject*> decalVariants;
};

}  // namespace game
