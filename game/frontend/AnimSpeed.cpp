#include "game/frontend/AnimSpeed.h"

#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void AnimSpeed::OnEnable() { StartSequence(AnimateNow()); }

engine::Animation* AnimSpeed::Player() {
  auto* player = gameObject().GetComponent<engine::Animation>();
  if (!player) engine::Log::Warning("AnimSpeed on '{}' has no clip player", gameObject().name());
  return player;
}

float AnimSpeed::PlayLength() {
  engine::Animation* player = Player();
  const engine::AnimationState* state = player ? player->GetState(Anim) : nullptr;
  // A clip that does not move (speed 0, or not a number) or is not there has no play to wait for: the
  // wait ends at once rather than never, so a pulse set to switch itself off still does.
  if (!state || !(std::abs(Speed) > 0.0f)) return 0.0f;
  return state->length() / std::abs(Speed);
}

void AnimSpeed::PlayClip(float normalizedTime, float speed) {
  engine::Animation* player = Player();
  if (!player) return;
  engine::AnimationState* state = player->GetState(Anim);
  if (!state) {
    engine::Log::Warning("AnimSpeed on '{}' names clip '{}', which its player lacks", gameObject().name(), Anim);
    return;
  }
  if (normalizedTime >= 0.0f) state->SetNormalizedTime(normalizedTime);
  state->speed = speed;
  player->Play(Anim);
}

engine::Sequence AnimSpeed::AnimateNow() {
  co_await engine::WaitForSeconds(myDelay);
  PlayClip(-1.0f, Speed);
  if (SelfOff) StartSequence(Offme());
  if (ReverseLoop) {
    co_await engine::WaitForSeconds(PlayLength());
    co_await engine::WaitForSeconds(LoopWait);
    StartSequence(ReverseLoopAnim());
  }
}

engine::Sequence AnimSpeed::Offme() {
  co_await engine::WaitForSeconds(PlayLength());
  gameObject().SetActive(false);
}

engine::Sequence AnimSpeed::ReverseLoopAnim() {
  PlayClip(1.0f, -Speed);
  co_await engine::WaitForSeconds(0.5f);
  if (ReverseLoop) {
    co_await engine::WaitForSeconds(PlayLength());
    StartSequence(AnimateNow());
  }
}

engine::Sequence AnimSpeed::ReverseAnim() {
  PlayClip(1.0f, -3.0f * Speed);
  co_await engine::WaitForSeconds(0.2f);
  gameObject().SetActive(false);
}

}  // namespace game
