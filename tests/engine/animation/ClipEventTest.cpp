/*
 * Drives one-second clips through the Animator and the Animation player and compares the order in
 * which their events reach an EventLog with the expected list. The fixture puts that log on a
 * skeleton object; a test then adds a player to the same object, moves time with harness steps or
 * direct Evaluate calls, and reads the log. Most cases turn on boundaries: the start of a play,
 * the instant where one loop ends and the next begins, and steps long enough to cross several
 * events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "tests/engine/animation/AnimationFixtures.h"
#include "tests/support/Harness.h"

using animation_fixtures::EventLog;
using animation_fixtures::MakeSkeleton;
using animation_fixtures::Ramp;
using testing_support::Harness;
using Calls = std::vector<std::string>;

namespace {

// A one-second clip that marks "a" at 0, "b" at 0.25 and "c" at 1 (its end).
std::shared_ptr<engine::AnimationClip> Marked(std::string name, bool loop) {
  // The events go in out of time order (0.25, 1, 0), so an expected "a", "b", "c" also proves that
  // firing follows time and not the order of adding.
  auto clip = Ramp(std::move(name), 1.0f, loop);
  clip->AddEvent(0.25f, "Mark", std::string("b"));
  clip->AddEvent(1.0f, "Mark", std::string("c"));
  clip->AddEvent(0.0f, "Mark", std::string("a"));
  return clip;
}

// Member order matters: body is built from the harness's world and log is added to body, so each
// needs the one declared above it.
struct ClipEventFixture : ::testing::Test {
  Harness harness;
  engine::GameObject& body = MakeSkeleton(harness.world());
  EventLog& log = body.AddComponent<EventLog>();

  // The state takes the clip's name, which is what Play and CrossFade look for. No Play call is
  // needed here: the tests step straight away and the first state added is already running.
  engine::Animator& AnimatorPlaying(const engine::ClipPtr& clip) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState(clip->name(), clip);
    auto& animator = body.AddComponent<engine::Animator>();
    animator.SetRuntimeAnimatorController(controller);
    return animator;
  }
  // AddClip has to come before Play, because Play finds the clip by its name.
  engine::Animation& PlayerPlaying(const engine::ClipPtr& clip) {
    auto& player = body.AddComponent<engine::Animation>();
    player.AddClip(clip);
    player.Play(clip->name());
    return player;
  }
};

}  // namespace

TEST_F(ClipEventFixture, the_animator_fires_each_event_once_per_pass_over_frames_loops_and_big_steps) {
  engine::Animator& animator = AnimatorPlaying(Marked("Walk", true));
  harness.Step();  // the first step of a fresh play fires the event at its start
  EXPECT_EQ(log.calls, (Calls{"a"}));
  harness.StepSeconds(1.0f);  // to 1.0167 s: the end and the next start are one instant
  EXPECT_EQ(log.calls, (Calls{"a", "b", "c", "a"}));

  log.calls.clear();
  // From 1.0167 s the step crosses b at 1.25, c and a at 2, b at 2.25, c and a at 3, and b at
  // 3.25: seven events. The c and a at 1 s were fired by the step before and must not come again.
  animator.Evaluate(2.3f);  // to 3.3167 s: two whole loops and a quarter in one step
  EXPECT_EQ(log.calls, (Calls{"b", "c", "a", "b", "c", "a", "b"}));
  animator.Evaluate(0.0f);
  EXPECT_EQ(log.calls.size(), 7u);  // a zero step passes no time
}

TEST_F(ClipEventFixture, a_state_that_does_not_loop_fires_its_events_once_and_play_from_a_time_skips_earlier_ones) {
  engine::Animator& animator = AnimatorPlaying(Marked("Die", false));
  // Three seconds run well past the one-second end, so "c" would repeat here if a state resting on
  // its last frame kept firing.
  harness.StepSeconds(3.0f);
  EXPECT_EQ(log.calls, (Calls{"a", "b", "c"}));

  log.calls.clear();
  // The clip lasts one second, so 0.25 is the same instant whether read as seconds or as a
  // fraction of the length. It lies exactly on "b", which fires, and after "a", which does not.
  animator.Play("Die", 0, 0.25f);
  harness.StepSeconds(2.0f);
  EXPECT_EQ(log.calls, (Calls{"b", "c"}));  // starting at an event's time fires it
}

TEST_F(ClipEventFixture, events_call_operations_with_their_argument_and_an_event_with_no_listener_is_dropped) {
  auto clip = Ramp("Attack", 1.0f, true);
  clip->AddEvent(0.5f, "DoDamage");
  clip->AddEvent(0.1f, "Footstep", 1);
  clip->AddEvent(0.6f, "Footstep", 0.0f);  // a float reaches an int operation as a number
  clip->AddEvent(0.7f, "NobodyListens");
  AnimatorPlaying(clip);
  // Two seconds make two passes, so each event comes round twice: DoDamage counts two blows, and
  // the footsteps at 0.1 and 0.6 log step1 and step0 in each pass.
  harness.StepSeconds(2.0f);
  EXPECT_EQ(log.blows, 2);
  EXPECT_EQ(log.calls, (Calls{"step1", "step0", "step1", "step0"}));
}

TEST_F(ClipEventFixture, both_states_of_a_cross_fade_fire_their_events) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("From", Marked("From", true));
  auto to = Ramp("To", 1.0f, true);
  to->AddEvent(0.0f, "Mark", std::string("to-start"));
  to->AddEvent(0.1f, "Mark", std::string("to"));
  controller->AddState("To", to);
  auto& animator = body.AddComponent<engine::Animator>();
  animator.SetRuntimeAnimatorController(controller);
  // Takes From to 0.2 s, just short of its "b"; the "a" fired on the way is cleared from the log.
  animator.Evaluate(0.2f);
  log.calls.clear();
  // The fade lasts longer than the next step, so From is still playing when it crosses 0.25. Its
  // events are logged before those of the state fading in.
  animator.CrossFade("To", 0.5f);
  animator.Evaluate(0.2f);  // From passes 0.25, To starts and passes 0.1
  EXPECT_EQ(log.calls, (Calls{"b", "to-start", "to"}));
}

TEST_F(ClipEventFixture, the_clip_player_fires_events_by_wrap_mode_and_direction) {
  struct Case {
    const char* what;
    engine::WrapMode wrap;
    float speed;
    float seconds;
    Calls expected;
  };
  // In ping-pong, 2.3 s runs forward through a, b, c, back through b at 1.75 and a at 2, then
  // forward to b at 2.25; the turning points fire once, not twice. At double speed, 1.05 s covers
  // 2.1 s of clip, hence the same list as the plain loop.
  const Case cases[] = {
      {"once", engine::WrapMode::Once, 1.0f, 3.0f, {"a", "b", "c"}},
      {"clamp forever", engine::WrapMode::ClampForever, 1.0f, 3.0f, {"a", "b", "c"}},
      {"loop", engine::WrapMode::Loop, 1.0f, 2.1f, {"a", "b", "c", "a", "b", "c", "a"}},
      {"ping-pong", engine::WrapMode::PingPong, 1.0f, 2.3f, {"a", "b", "c", "b", "a", "b"}},
      {"backwards from the end", engine::WrapMode::Once, -1.0f, 3.0f, {"c", "b", "a"}},
      {"twice as fast", engine::WrapMode::Loop, 2.0f, 1.05f, {"a", "b", "c", "a", "b", "c", "a"}},
  };
  for (const Case& c : cases) {
    // A separate object and log for each case keeps one case's events out of the next one's list.
    engine::GameObject& object = MakeSkeleton(harness.world(), "Case");
    EventLog& events = object.AddComponent<EventLog>();
    auto& player = object.AddComponent<engine::Animation>();
    player.AddClip(Marked("Clip", false));
    // The clip itself is made not to loop, so the looping cases pass only if the wrap mode set on
    // the player's state decides.
    player["Clip"]->wrapMode = c.wrap;
    player["Clip"]->speed = c.speed;
    // Playing backwards from time 0 would have nothing to run through, so the state is put at its
    // end first; Play keeps that time.
    if (c.speed < 0.0f) player["Clip"]->SetNormalizedTime(1.0f);
    player.Play("Clip");
    // The start event must appear just once, although this zero step is followed by a step from
    // the same instant.
    player.Evaluate(0.0f);
    // Adding 0.05 repeatedly leaves a small rounding error; the 1e-4 slack prevents it from
    // causing one step too many.
    for (float t = 0.0f; t + 1e-4f < c.seconds; t += 0.05f) player.Evaluate(0.05f);
    EXPECT_EQ(events.calls, c.expected) << c.what;
  }
}

TEST_F(ClipEventFixture, a_big_step_of_the_clip_player_fires_every_loop_it_jumps_over_in_order) {
  engine::Animation& player = PlayerPlaying(Marked("Clip", true));
  player.Evaluate(2.5f);
  EXPECT_EQ(log.calls, (Calls{"a", "b", "c", "a", "b", "c", "a", "b"}));
}

TEST_F(ClipEventFixture, an_operation_called_by_an_event_may_switch_clips_at_once) {
  struct Switcher : engine::Component {
    engine::Animation* player = nullptr;
    Switcher() { ListenForMessage("Mark", &Switcher::OnMark); }
    // Runs while the player is firing its events, so CrossFade changes what is playing in the
    // middle of that work.
    void OnMark(std::string_view label) {
      if (label == "b") player->CrossFade("Other", 0.2f);
    }
  };
  engine::Animation& player = PlayerPlaying(Marked("Clip", true));
  player.AddClip(Ramp("Other", 1.0f, true));
  body.AddComponent<Switcher>().player = &player;
  // "b" comes at 0.25 s and the fade is over by about 0.45 s, so Clip has stopped long before its
  // "c" at 1 s.
  harness.StepSeconds(0.6f);
  EXPECT_TRUE(player.IsPlaying("Other"));
  EXPECT_FALSE(player.IsPlaying("Clip"));  // faded out over 0.2 s
  EXPECT_EQ(log.calls, (Calls{"a", "b"}));
}

TEST_F(ClipEventFixture, time_scale_zero_holds_clip_events) {
  AnimatorPlaying(Marked("Walk", true));
  engine::Time::SetTimeScale(0.0f);
  // Even the start event waits: 120 frames without game time fire nothing, and the first frame
  // with time fires "a".
  harness.Step(120);
  EXPECT_TRUE(log.calls.empty());
  engine::Time::SetTimeScale(1.0f);
  harness.Step();
  EXPECT_EQ(log.calls, (Calls{"a"}));
}
