/*
 * Offers the drag speeds and the four angle limits for tuning, each with two bounds; stick speed,
 * sensitivity and inversion are not offered.
 */
#include "engine/tuning/TuningFields.h"
#include "game/weapons/FPSLookTouch.h"

namespace game {

void FPSLookTouch::DescribeTuning(engine::TuningFields& fields) {
  fields.Add("lookSpeedX", lookSpeedX, 0.0f, 10.0f);
  fields.Add("lookSpeedY", lookSpeedY, 0.0f, 10.0f);
  fields.Add("minPitch", minPitch, -90.0f, 90.0f);
  fields.Add("maxPitch", maxPitch, -90.0f, 90.0f);
  fields.Add("minYaw", minYaw, -180.0f, 180.0f);
  fields.Add("maxYaw", maxYaw, -180.0f, 180.0f);
}

}  // namespace game
