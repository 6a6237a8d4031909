/*
 * Registers the gun's adjustable numbers and the shake switch by name, each number with a lower
 * and an upper bound.
 */
#include "engine/tuning/TuningFields.h"
#include "game/weapons/UniversalGun.h"

namespace game {

void UniversalGun::DescribeTuning(engine::TuningFields& fields) {
  fields.Add("fireRate", fireRate, 0.01f, 10.0f);
  fields.Add("bulletSpeed", bulletSpeed, 0.0f, 1000.0f);
  fields.Add("shotTime", shotTime, 0.0f, 10.0f);
  fields.Add("bulletsPerClip", bulletsPerClip, 1, 1000);
  // OnEnable overwrites clips with the count copied in Awake, so a value changed after that lasts
  // until the next switch-on.
  fields.Add("clips", clips, 0, 1000);
  fields.Add("reloadTime", reloadTime, 0.0f, 30.0f);
  fields.Add("baseInaccuracy", baseInaccuracy, 0.0f, 45.0f);
  fields.Add("inaccuracyIncreaseOverTime", inaccuracyIncreaseOverTime, 0.0f, 45.0f);
  fields.Add("maximumInaccuracy", maximumInaccuracy, 0.0f, 45.0f);
  fields.Add("enableCameraShake", enableCameraShake);
  fields.Add("shakeDuration", shakeDuration, 0.0f, 10.0f);
  fields.Add("shakeAmplitude", shakeAmplitude, 0.0f, 100.0f);
}

}  // namespace game
