#pragma once
// The checkpoint's loudspeaker: plays its announcement over and over with a pause between plays,
// driven by a small state machine. It starts Inactive, so nothing is heard until a cycle is started,
// and StopAnnouncement silences it at once until the next start.

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

namespace game {

class AnnouncementSystem : public engine::Component {
 public:
  enum class State : int32_t { Idle = 0, Playing = 1, Waiting = 2, Paused = 3, Inactive = 4 };

  static constexpr float kAfterAttackDelay = 4.5f;  // seconds before the first play after an attack

  engine::AudioSource* announcementAudio = nullptr;  // plays the announcement clip
  float delayBetweenAnnouncements = 10.0f;           // seconds of silence between two plays
  State currentState = State::Inactive;
  State pausedState = State::Idle;  // where ResumeAnnouncement returns to
  float timer = 0.0f;               // seconds left in Waiting

  void Update() override;

  // Inactive to Idle; from any other state, and while an attack holds the loudspeaker, nothing happens.
  void StartAnnouncementCycle();
  // Set by the attack director from the alarm to the end of the return: a cycle started meanwhile (the
  // run's own wave start) is ignored, so the loudspeaker stays silent over the alarm and the tower.
  void SetHeldByAttack(bool held) { heldByAttack_ = held; }
  bool heldByAttack() const { return heldByAttack_; }
  // Any state to Inactive, the clip stopped (and a pending start after an attack called off).
  void StopAnnouncement();
  // After kAfterAttackDelay seconds, starts a fresh cycle if nothing has started one meanwhile.
  void PlayNewAnnouncementAfterAttack();
  void PauseAnnouncement();
  void ResumeAnnouncement();
  // Any state to Idle, so the announcement plays again from its start.
  void RestartAnnouncement();
  void PlayAnnouncement();

  engine::Sequence AnnouncementAfterAttack();

 private:
  // Idle, or Inactive with one warning when there is no loudspeaker to play on.
  void EnterIdle();

  engine::SequenceHandle afterAttackRoutine_;
  bool warnedNoAudio_ = false;
  bool heldByAttack_ = false;
};

}  // namespace game
