/*
 * Update moves the loudspeaker round a loop: Idle starts the clip, Playing watches for its end,
 * Waiting counts down the pause and leads back to Idle. The other methods mostly just change
 * currentState and leave the next Update to act on it. Paused and Inactive are left only through a
 * method call or the sequence that waits after an attack.
 */
#include "game/frontend/AnnouncementSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {

void AnnouncementSystem::Update() {
  switch (currentState) {
    case State::Idle:
      PlayAnnouncement();
      break;
    case State::Playing:
      // The end of the clip is found by polling, so the pause is counted from the frame that
      // notices it.
      if (!announcementAudio || !announcementAudio->isPlaying()) {
        timer = delayBetweenAnnouncements;
        currentState = State::Waiting;
      }
      break;
    case State::Waiting:
      timer -= engine::Time::deltaTime();
      if (timer <= 0.0f) EnterIdle();
      break;
    case State::Paused:
    case State::Inactive:
      break;
  }
}

void AnnouncementSystem::StartAnnouncementCycle() {
  if (heldByAttack_) {
    engine::Log::Info("AnnouncementSystem: an attack is under way; the announcement cycle is not started.");
    return;
  }
  // A cycle already running or paused is left as it is.
  if (currentState == State::Inactive) EnterIdle();
}

void AnnouncementSystem::StopAnnouncement() {
  // Callers count on silence until they start a cycle again, so a start still pending from the end
  // of an attack is called off too.
  StopSequence(afterAttackRoutine_);
  afterAttackRoutine_ = {};
  currentState = State::Inactive;
  if (announcementAudio) announcementAudio->Stop();
}

void AnnouncementSystem::PlayNewAnnouncementAfterAttack() {
  // A second call starts the wait afresh: calls at 0 s and 2 s lead to one start at 6.5 s, not
  // two.
  StopSequence(afterAttackRoutine_);
  afterAttackRoutine_ = StartSequence(AnnouncementAfterAttack());
}

engine::Sequence AnnouncementSystem::AnnouncementAfterAttack() {
  co_await engine::WaitForSeconds(kAfterAttackDelay);
  // A cycle started during the delay has already left Inactive, so it is not cut short.
  if (currentState == State::Inactive) EnterIdle();
  afterAttackRoutine_ = {};
}

void AnnouncementSystem::PauseAnnouncement() {
  // Idle and Inactive have nothing to hold, so a pause in either is ignored and not remembered for
  // later.
  if (currentState == State::Playing) {
    if (announcementAudio && announcementAudio->isPlaying()) announcementAudio->Pause();
    pausedState = State::Playing;
    currentState = State::Paused;
  } else if (currentState == State::Waiting) {
    pausedState = State::Waiting;  // the timer keeps what was left
    currentState = State::Paused;
  }
}

void AnnouncementSystem::ResumeAnnouncement() {
  if (currentState != State::Paused) return;
  currentState = pausedState;
  if (currentState == State::Playing && announcementAudio) announcementAudio->UnPause();
}

void AnnouncementSystem::RestartAnnouncement() {
  if (announcementAudio && announcementAudio->isPlaying()) announcementAudio->Stop();
  EnterIdle();
}

void AnnouncementSystem::PlayAnnouncement() {
  if (!announcementAudio) {
    EnterIdle();  // says why and stays silent
    return;
  }
  announcementAudio->Play();
  currentState = State::Playing;
}

void AnnouncementSystem::EnterIdle() {
  if (announcementAudio) {
    currentState = State::Idle;
    return;
  }
  // Idle with nothing to play on would try again every frame; the loudspeaker stays off instead.
  if (!warnedNoAudio_) {
    engine::Log::Warning("AnnouncementSystem on '{}' has no announcementAudio; no announcement is played",
                         gameObject().name());
    warnedNoAudio_ = true;
  }
  currentState = State::Inactive;
}

}  // namespace game
