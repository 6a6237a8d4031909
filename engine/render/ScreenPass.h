#pragma once
// A full-screen pass drawn over the scene while the component is enabled on an active object: its
// material's screen program (ShaderProgram.h, kind Screen) runs once for every pixel after all cameras
// have drawn, before the interface. Passes draw by ascending `order`, equal orders in the order they
// were switched on. A program that samples `u_Scene` reads the frame drawn up to its pass.

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class ScreenPass : public Component {
 public:
  enum class Blend { Replace, Alpha, Additive };

  MaterialPtr material;
  Blend blend = Blend::Alpha;
  int order = 0;

  void OnEnable() override;
  void OnDisable() override;

  // Called just before the pass draws, each frame: a pass may write its settings into its material.
  virtual void PrepareMaterial() {}
};

}  // namespace engine
