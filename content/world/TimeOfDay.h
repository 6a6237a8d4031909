#pragma once
// The checkpoint's light through the day: where the sun stands (the moon by night) and its colour,
// the sky and the haze, the ambient light, the colour grade of the post effect, and the lamps (street
// lights, the gate's floodlamps, the booth's lamp), which come on at dusk and burn through the night.
//
// `hour` (0 to 24) is the scene's tuning value. The stored setting "TimeOfDay" (an hour, a whole number
// or a text such as "18.75") overrides it when the component starts (before the scene's first frame
// is drawn), so a run can be set to dusk from the
// command line (--set TimeOfDay=19). A change of `hour` later is seen on the next frame.

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Environment.h"
#include "engine/render/Material.h"

namespace engine {
class Light;
class PostEffect;
}  // namespace engine

namespace content {

// Everything the hour decides.
struct DayLook {
  float sunElevation = 45.0f;  // degrees above the horizon
  float sunAzimuth = 28.0f;    // degrees, the yaw the light shines along (0: towards -Z, the road)
  engine::Color sunColor = engine::Color::White();
  float sunIntensity = 1.0f;
  engine::Color ambient{0.35f, 0.37f, 0.42f, 1.0f};
  engine::Color skyZenith, skyHorizon, skyGround;
  float sunDisc = 1.0f;  // brightness of the disc in the sky
  float fogDensity = 0.006f;
  float lampLevel = 0.0f;  // 0: lamps off, 1: full
  float exposure = 1.0f;
  float saturation = 1.0f;
  engine::Color tint = engine::Color::White();
};

// The look at `hour`, blended between the keyed hours (night, dawn, day, late afternoon, dusk, blue
// hour); any hour is taken round the clock.
DayLook DayLookAt(float hour);

class TimeOfDay : public engine::Component {
 public:
  static constexpr const char* kSettingKey = "TimeOfDay";

  float hour = 16.5f;

  engine::Light* sun = nullptr;
  std::vector<engine::Light*> lamps;  // each at its own full intensity at night
  engine::MaterialPtr lampGlow;       // the lamp heads' paint: glows as the lamps are lit
  engine::PostEffect* postEffect = nullptr;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The look last applied.
  const DayLook& look() const { return look_; }

 private:
  void Apply();

  DayLook look_;
  float appliedHour_ = -1.0f;
  std::vector<float> lampIntensity_;
  engine::Color lampGlowColor_ = engine::Color::Black();
  // What the render system had before this scene's light, given back when the scene goes.
  engine::Environment previousEnvironment_;
  engine::Color previousAmbient_ = engine::Color::Black();
};

}  // namespace content
