#pragma once
// Slides the main texture of the object's own material for ever, for screens, belts and water. It
// moves on game time, so a paused game holds it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Renderer;
}

namespace game {

class TextureScroll : public engine::Component {
 public:
  engine::Vector2 scrollSpeed{0.1f, 0.0f};  // texture units per second
  engine::Renderer* rend = nullptr;         // the object's renderer, taken when it starts
  engine::Vector2 currentOffset{0.0f};      // grows without wrapping

  void Start() override;
  void Update() override;
};

}  // namespace game
