#pragma once
// Plays one clip of the object's clip player at a chosen speed after a delay; then optionally switches
// the object off, or plays the clip backwards and forwards for ever with pauses. `Speed` may change at
// any time: every play and every wait reads it anew.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Animation;
}

namespace game {

class AnimSpeed : public engine::Component {
 public:
  std::string Anim;
  float Speed = 0.0f;  // 1 is normal; also divides the clip length in every wait
  float myDelay = 0.0f;
  bool SelfOff = false;
  bool ReverseLoop = false;
  float LoopWait = 0.0f;

  void OnEnable() override;

  engine::Sequence AnimateNow();
  engine::Sequence ReverseLoopAnim();
  engine::Sequence Offme();
  // A closing animation: backwards at three times the speed, then the object switches off.
  engine::Sequence ReverseAnim();

 private:
  engine::Animation* Player();
  // Seconds one play of the clip lasts at the current speed.
  float PlayLength();
  void PlayClip(float normalizedTime, float speed);
};

}  // namespace game
