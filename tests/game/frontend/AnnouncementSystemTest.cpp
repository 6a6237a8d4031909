/*
 * Drives the announcement state machine in quarter-second frames and checks its state, its timer
 * and the audio source. A cycle runs from Idle to Playing to Waiting and back to Idle, and
 * Inactive means that no cycle runs. Starting a cycle only sets Idle and the next frame's update
 * begins the clip, so the tests step once between a start and a check for Playing. Paused keeps
 * the state it interrupted in pausedState, and a resume returns to that state with the clip
 * position or the remaining time intact.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "game/frontend/AnnouncementSystem.h"
#include "tests/support/Harness.h"

using State = game::AnnouncementSystem::State;
using testing_support::Harness;

namespace {

constexpr float kFrame = 0.25f;  // quarter-second frames land the timer on whole frames

// A loudspeaker with a one-second announcement and two seconds between plays.
struct LoudspeakerFixture {
  // Holds the world in which the loudspeaker is created; the two pointers below refer to
  // components in it and own nothing.
  Harness harness;
  engine::AudioSource* source = nullptr;
  game::AnnouncementSystem* announcements = nullptr;

  explicit LoudspeakerFixture(bool withAudio = true) {
    engine::GameObject& speaker = harness.world().CreateObject("Loudspeaker");
    if (withAudio) {
      source = &speaker.AddComponent<engine::AudioSource>();
      source->playOnAwake = false;
      // 22050 silent samples at 22050 per second make one second, or four frames of kFrame.
      source->clip = engine::AudioClip::Create("Announcement", std::vector<float>(22050, 0.0f), 22050);
    }
    announcements = &speaker.AddComponent<game::AnnouncementSystem>();
    // Stays null when withAudio is false, which is the set-up for the warning test at the end.
    announcements->announcementAudio = source;
    announcements->delayBetweenAnnouncements = 2.0f;
    // Steps one frame so that the component has started before a test calls it.
    Step();
  }
  void Step(int frames = 1) { harness.Step(frames, kFrame); }
  State state() const { return announcements->currentState; }
  // Steps until the state changes (at most 100 frames); the frames it took.
  int FramesUntilChange() {
    const State from = state();
    for (int frames = 1; frames <= 100; ++frames) {
      Step();
      if (state() != from) return frames;
    }
    // Matches no expected count, so a state that never changes fails the test instead of looping
    // forever.
    return -1;
  }
};

}  // namespace

TEST(AnnouncementSystem, is_silent_until_a_cycle_starts_then_plays_waits_and_plays_again) {
  LoudspeakerFixture fixture;
  fixture.Step(20);
  EXPECT_EQ(fixture.state(), State::Inactive);
  EXPECT_FALSE(fixture.source->isPlaying());

  fixture.announcements->StartAnnouncementCycle();
  EXPECT_EQ(fixture.state(), State::Idle);
  fixture.Step();
  EXPECT_EQ(fixture.state(), State::Playing);
  EXPECT_TRUE(fixture.source->isPlaying());

  // Only a lower bound, since the end of the clip may be noticed a frame after its four frames of
  // sound.
  EXPECT_GE(fixture.FramesUntilChange(), 4);  // the one-second clip plays out
  EXPECT_EQ(fixture.state(), State::Waiting);
  EXPECT_FALSE(fixture.source->isPlaying());
  // The timer still holds the full delay in the frame that enters Waiting. The countdown begins
  // with the next frame, so 2.0 s takes exactly 8 frames.
  EXPECT_FLOAT_EQ(fixture.announcements->timer, 2.0f);
  EXPECT_EQ(fixture.FramesUntilChange(), 8);  // two seconds of quarter frames
  EXPECT_EQ(fixture.state(), State::Idle);
  fixture.Step();
  EXPECT_EQ(fixture.state(), State::Playing);
  EXPECT_TRUE(fixture.source->isPlaying());
}

TEST(AnnouncementSystem, a_stop_silences_at_once_and_a_new_start_plays_at_once) {
  LoudspeakerFixture fixture;
  fixture.announcements->StartAnnouncementCycle();
  fixture.Step(2);
  ASSERT_EQ(fixture.state(), State::Playing);
  fixture.announcements->StopAnnouncement();
  EXPECT_EQ(fixture.state(), State::Inactive);
  EXPECT_FALSE(fixture.source->isPlaying());
  fixture.Step(40);
  EXPECT_FALSE(fixture.source->isPlaying());

  fixture.announcements->StartAnnouncementCycle();
  fixture.Step();
  EXPECT_EQ(fixture.state(), State::Playing);
  // The first play had moved on by a frame before the stop, so a position of zero shows that the
  // stop gives up the old place, unlike a pause.
  EXPECT_NEAR(fixture.source->time(), 0.0f, 1e-4f);
}

TEST(AnnouncementSystem, a_start_while_waiting_changes_nothing_and_a_pause_keeps_the_time_left) {
  LoudspeakerFixture fixture;
  fixture.announcements->delayBetweenAnnouncements = 6.0f;
  fixture.announcements->StartAnnouncementCycle();
  while (fixture.state() != State::Waiting) fixture.Step();
  // Eight frames take 2 s off the 6 s delay.
  fixture.Step(8);  // 4 s left
  ASSERT_FLOAT_EQ(fixture.announcements->timer, 4.0f);

  // Were this start obeyed, the state would turn Idle and the next announcement would come 4 s
  // early.
  fixture.announcements->StartAnnouncementCycle();
  EXPECT_EQ(fixture.state(), State::Waiting);
  EXPECT_FLOAT_EQ(fixture.announcements->timer, 4.0f);

  fixture.announcements->PauseAnnouncement();
  EXPECT_EQ(fixture.state(), State::Paused);
  EXPECT_EQ(fixture.announcements->pausedState, State::Waiting);
  // 25 s pass, far more than the 4 s left, so a timer that still ran would have run out.
  fixture.Step(100);
  EXPECT_FLOAT_EQ(fixture.announcements->timer, 4.0f);
  fixture.announcements->ResumeAnnouncement();
  EXPECT_EQ(fixture.state(), State::Waiting);
  // The remaining 4 s at a quarter second each, with nothing lost or added by the pause.
  EXPECT_EQ(fixture.FramesUntilChange(), 16);
  EXPECT_EQ(fixture.state(), State::Idle);
}

TEST(AnnouncementSystem, a_pause_while_playing_holds_the_clip_and_a_resume_goes_on_with_it) {
  LoudspeakerFixture fixture;
  fixture.announcements->StartAnnouncementCycle();
  // The first frame enters Playing and the next two move the clip on, so the pause falls in the
  // middle of it.
  fixture.Step(3);
  ASSERT_EQ(fixture.state(), State::Playing);
  const float heard = fixture.source->time();
  fixture.announcements->PauseAnnouncement();
  EXPECT_EQ(fixture.state(), State::Paused);
  // Five seconds is longer than the clip. The source reports not playing both when held and when
  // finished, so the state has to tell the two apart.
  fixture.Step(20);
  EXPECT_FALSE(fixture.source->isPlaying());
  EXPECT_EQ(fixture.state(), State::Paused) << "a held clip is not a finished one";

  fixture.announcements->ResumeAnnouncement();
  EXPECT_EQ(fixture.state(), State::Playing);
  EXPECT_TRUE(fixture.source->isPlaying());
  EXPECT_NEAR(fixture.source->time(), heard, 1e-4f);
}

TEST(AnnouncementSystem, pause_and_resume_outside_their_states_do_nothing) {
  LoudspeakerFixture fixture;
  fixture.announcements->PauseAnnouncement();
  fixture.announcements->ResumeAnnouncement();
  EXPECT_EQ(fixture.state(), State::Inactive);
  fixture.announcements->StartAnnouncementCycle();
  // Idle has neither a sounding clip nor a running timer to hold, so the pause is ignored and not
  // remembered for later.
  fixture.announcements->PauseAnnouncement();  // from Idle
  EXPECT_EQ(fixture.state(), State::Idle);
  fixture.announcements->ResumeAnnouncement();
  EXPECT_EQ(fixture.state(), State::Idle);
}

TEST(AnnouncementSystem, a_restart_plays_the_announcement_again_from_its_start) {
  LoudspeakerFixture fixture;
  fixture.announcements->StartAnnouncementCycle();
  fixture.Step(3);
  // Makes sure the clip has moved on, as otherwise the near-zero position at the end would prove
  // nothing.
  ASSERT_GT(fixture.source->time(), 0.2f);
  fixture.announcements->RestartAnnouncement();
  EXPECT_EQ(fixture.state(), State::Idle);
  EXPECT_FALSE(fixture.source->isPlaying());
  fixture.Step();
  EXPECT_EQ(fixture.state(), State::Playing);
  EXPECT_NEAR(fixture.source->time(), 0.0f, 1e-4f);
}

TEST(AnnouncementSystem, after_an_attack_a_fresh_cycle_starts_four_and_a_half_seconds_later) {
  LoudspeakerFixture fixture;
  fixture.announcements->PlayNewAnnouncementAfterAttack();
  // 17 frames are 4.25 s, one frame short of the delay.
  fixture.Step(17);
  EXPECT_EQ(fixture.state(), State::Inactive);
  fixture.Step();  // 4.5 s: the delay resumes after the frame's updates
  EXPECT_EQ(fixture.state(), State::Idle);
  fixture.Step();
  EXPECT_EQ(fixture.state(), State::Playing);

  // Started again by someone else meanwhile: the late start leaves the running cycle alone.
  fixture.announcements->PlayNewAnnouncementAfterAttack();
  // The late start comes due in the 18th frame. Had it begun a new cycle, the state would be Idle
  // right now, as it was after the first 18 frames.
  fixture.Step(18);
  EXPECT_NE(fixture.state(), State::Idle);
}

TEST(AnnouncementSystem, a_stop_calls_off_the_start_still_pending_after_an_attack) {
  LoudspeakerFixture fixture;
  fixture.announcements->PlayNewAnnouncementAfterAttack();
  fixture.Step(8);
  fixture.announcements->StopAnnouncement();  // a new attack breaks out
  // The pending start had 2.5 s left at the stop; these 10 s go well past that.
  fixture.Step(40);
  EXPECT_EQ(fixture.state(), State::Inactive);
  EXPECT_FALSE(fixture.source->isPlaying());
}

TEST(AnnouncementSystem, without_a_loudspeaker_it_warns_once_and_stays_inactive) {
  LoudspeakerFixture fixture(false);
  fixture.announcements->StartAnnouncementCycle();
  fixture.Step(4);
  EXPECT_EQ(fixture.state(), State::Inactive);
  fixture.announcements->RestartAnnouncement();
  fixture.announcements->PlayNewAnnouncementAfterAttack();
  // 7.5 s covers the 4.5 s delay, so the late start has its turn too. The start, the restart and
  // the late start together still log a single warning.
  fixture.Step(30);
  EXPECT_EQ(fixture.state(), State::Inactive);
  EXPECT_EQ(fixture.harness.LoggedCount(engine::LogLevel::Warning,
                                        "AnnouncementSystem on 'Loudspeaker' has no announcementAudio; no "
                                        "announcement is played"),
            1u);
}
