#pragma once
// The heart and forehead markers on a survivor, shown while the heart-rate or temperature scanner is
// in use; the heart beats faster for faster heart rates.

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class AnimSpeed;
class NPCSymptomSystem;

class HeartController : public engine::Component {
 public:
  NPCSymptomSystem* npcSymptoms = nullptr;
  engine::GameObject* Heart = nullptr;
  AnimSpeed* HeartAnim = nullptr;
  float HeartRate = 0.0f;
  engine::GameObject* Forehead = nullptr;

  void GetDataAndEnableHeart();
  void DisableHeart();
  void EnableForeheadForTemp();
  void DisableForeheadForTemp();

  // The heart marker's animation speed for a heart rate; `current` above 201 beats per minute.
  static float BeatSpeedFor(float heartRate, float current);
};

}  // namespace game
