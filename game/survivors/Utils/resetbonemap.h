#pragma once
// Takes the mesh of another object's skinned mesh renderer and maps its bones, by name, onto the
// skeleton of the renderer on its own object; bones the own skeleton lacks stay empty.
//
// Bone names are expected to be unique within each skeleton.

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class resetbonemap : public engine::Component {
 public:
  engine::GameObject* original = nullptr;  // carries the source skinned mesh renderer

  void Start() override;
};

}  // namespace game
