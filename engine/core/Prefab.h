#pragma once
// An object template: a name and the code that builds one copy (its components, fields, children).
// Instantiating names the copy "<name>(Clone)" and runs its awake and enable once it is built.

#include <functional>
#include <string>

namespace engine {

class GameObject;

struct Prefab {
  std::string name;
  std::function<void(GameObject& copy)> build;
};

}  // namespace engine
