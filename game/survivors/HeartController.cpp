/*
 * Copies the heart rate from npcSymptoms when the marker is shown, so a later change there is not
 * seen until the next GetDataAndEnableHeart. Without npcSymptoms the marker stays as it was.
 */
#include "game/survivors/HeartController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/frontend/AnimSpeed.h"
#include "game/survivors/NPCSymptomSystem.h"

namespace game {

// The upper bounds are inclusive: 120 gives 1.2, 121 gives 2.0, 201 gives 2.5, and 202 keeps the
// current speed.
float HeartController::BeatSpeedFor(float heartRate, float current) {
  if (heartRate <= 120.0f) return 1.2f;
  if (heartRate <= 180.0f) return 2.0f;
  if (heartRate <= 201.0f) return 2.5f;
  return current;
}

void HeartController::GetDataAndEnableHeart() {
  if (!npcSymptoms) {
    engine::Log::Error("HeartController on '{}' has no NPCSymptomSystem", gameObject().name());
    return;
  }
  HeartRate = static_cast<float>(npcSymptoms->heartRate);
  if (HeartAnim) HeartAnim->Speed = BeatSpeedFor(HeartRate, HeartAnim->Speed);
  if (Heart) Heart->SetActive(true);
}

void HeartController::DisableHeart() {
  if (Heart) Heart->SetActive(false);
}

void HeartController::EnableForeheadForTemp() {
  if (Forehead) Forehead->SetActive(true);
}

void HeartController::DisableForeheadForTemp() {
  if (Forehead) Forehead->SetActive(false);
}

}  // namespace game
