#pragma once
// The frame's post-processing while the component is enabled: exposure, tone mapping, a colour grade
// (contrast, saturation, tint) and a vignette that darkens the corners, drawn after the scene and its other screen
// passes, before the interface. Switched on and off with SetEnabled.

#include "engine/render/Color.h"
#include "engine/render/ScreenPass.h"

namespace engine {

class PostEffect : public ScreenPass {
 public:
  static constexpr int kOrder = 1000;  // after the scene's own screen passes

  PostEffect();

  float exposure = 1.0f;
  float toneMapping = 0.0f;  // 0: colours as drawn, 1: the full filmic curve (lit colours above white roll off)
  float contrast = 1.05f;
  float saturation = 0.9f;
  Color tint{1.0f, 0.97f, 0.92f, 1.0f};
  float vignetteIntensity = 0.45f;  // 0: none, 1: black corners
  float vignetteRadius = 0.45f;     // from the centre, in screen heights, where the darkening begins
  float vignetteSoftness = 0.45f;   // how far it takes to reach full strength

  void PrepareToDraw() override;
};

}  // namespace engine
