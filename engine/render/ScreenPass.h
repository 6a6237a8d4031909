#pragma once
// A full-screen pass drawn over the scene while the component is enabled on an active object: its
// material's screen program (ShaderProgram.h, kind Screen) runs once for every pixel after all cameras
// have drawn, before the interface. Passes draw by ascending `order`, equal orders in the order they
// were switched on. A program that samples `u_Scene` reads the frame drawn up to its pass. A pass may
// keep to a `region` of the screen (the rest of the frame is left as it is), and an empty region
// draws nothing at all.

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class ScreenPass : public Component {
 public:
  enum class Blend { Replace, Alpha, Additive };

  // Screen fractions from the bottom-left: x, y of the lower-left corner, then width and height.
  struct Region {
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
  };

  MaterialPtr material;
  Blend blend = Blend::Alpha;
  int order = 0;
  Region region;
  // Post-processing (the PostEffect): skipped while the render quality turns post effects off.
  bool postProcessing = false;

  void OnEnable() override;
  void OnDisable() override;

  // Called just before the pass draws, each frame: a pass may write its settings into its material
  // and set its region.
  virtual void PrepareToDraw() {}
};

}  // namespace engine
