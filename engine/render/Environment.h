#pragma once
// What lies round the scene: the sky a camera with ClearFlags::Sky draws behind everything, and the
// distance haze on lit surfaces. The sun in the sky is drawn where the first directional light that
// casts shadows (else the first directional light) comes from.

#include "engine/render/Color.h"

namespace engine {

struct Environment {
  // A gradient from the horizon up to the zenith, and down to `skyGround` below the horizon.
  Color skyZenith{0.24f, 0.42f, 0.68f, 1.0f};
  Color skyHorizon{0.72f, 0.78f, 0.84f, 1.0f};
  Color skyGround{0.42f, 0.42f, 0.40f, 1.0f};
  // The sun's disc (its colour is the light's, times `sunBrightness`) and the glow round it.
  float sunDiscDegrees = 1.6f;  // angular radius
  float sunBrightness = 1.0f;   // 0: no disc and no glow (night)
  float sunGlow = 0.35f;        // how strongly the sky brightens towards the sun
  // Exponential-squared haze towards `fogColor`: at 1 / fogDensity metres a surface is 63 % haze.
  Color fogColor{0.72f, 0.78f, 0.84f, 1.0f};
  float fogDensity = 0.0f;  // per metre; 0: no fog
};

}  // namespace engine
