#pragma once
// A light the forward renderer adds to lit materials while the component is enabled. A directional
// light shines along its object's forward (-Z); a point light from its position, fading to nothing at
// `range`. A directional light with `shadows` on casts the sun's shadows (the first such light on;
// the renderer's quality decides the map's size and filtering).

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

class Light : public Component {
 public:
  enum class Type { Directional, Point };

  Type type = Type::Directional;
  Color color = Color::White();
  float intensity = 1.0f;
  float range = 10.0f;   // metres, point lights only
  bool shadows = false;  // directional lights only

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
