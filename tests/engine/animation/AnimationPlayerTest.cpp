/*
 * Plays clips by name through the Animation component and checks which ones run, how far they are
 * and what pose they leave. The tests add clips to a small skeleton, start them, and advance time
 * either in whole frames through the harness or by exact steps with Evaluate. Ramp clips turn a
 * clip's time into the x of "Hips", so a position reveals where playback stands; Pose clips hold a
 * constant, so a position reveals the blend weights instead.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animation.h"
#include "engine/core/Engine.h"
#include "tests/engine/animation/AnimationFixtures.h"
#include "tests/support/Harness.h"

using animation_fixtures::HipsX;
using animation_fixtures::MakeSkeleton;
using animation_fixtures::Pose;
using animation_fixtures::Ramp;
using testing_support::Harness;

namespace {

// Members are initialised in the order they are declared: the world must exist before the
// skeleton, and the skeleton before its player. Reordering them would use objects not yet built.
struct AnimationPlayerFixture : ::testing::Test {
  Harness harness;
  engine::GameObject& body = MakeSkeleton(harness.world());
  engine::Animation& player = body.AddComponent<engine::Animation>();
};

}  // namespace

TEST_F(AnimationPlayerFixture, is_playing_ends_after_the_length_of_a_clip_that_plays_once_divided_by_its_speed) {
  struct Case {
    float speed;
    float seconds;  // length 1.2 / |speed|
  };
  // The expected time is 1.2 divided by the speed without its sign, as in 1.2 / 1.5 = 0.8 s for
  // the backward case.
  for (const Case& c : {Case{1.0f, 1.2f}, Case{2.0f, 0.6f}, Case{0.5f, 2.4f}, Case{-1.5f, 0.8f}}) {
    engine::GameObject& object = MakeSkeleton(harness.world(), "Case");
    auto& clips = object.AddComponent<engine::Animation>();
    clips.AddClip(Ramp("Fire", 1.2f, false));
    clips["Fire"]->speed = c.speed;
    // Backward play counts down towards 0, so the clip has to be placed at its end first; at 0
    // there would be nothing left to play.
    if (c.speed < 0.0f) clips["Fire"]->SetNormalizedTime(1.0f);
    ASSERT_TRUE(clips.Play("Fire"));
    // Stops two frames short of the expected end; the three steps below then go one frame past it.
    // The margin absorbs rounding in the summed frame times.
    harness.StepSeconds(c.seconds - 2.0f * Harness::kFrameTime);
    EXPECT_TRUE(clips.IsPlaying("Fire")) << "speed " << c.speed;
    EXPECT_TRUE(clips.isPlaying()) << "speed " << c.speed;
    harness.Step(3);
    EXPECT_FALSE(clips.IsPlaying("Fire")) << "speed " << c.speed;
    EXPECT_FALSE(clips.isPlaying()) << "speed " << c.speed;
    EXPECT_FLOAT_EQ(clips["Fire"]->normalizedTime(), 0.0f) << "speed " << c.speed;  // rewound
    // The last pose shown is the clip's end in its direction of play.
    EXPECT_NEAR(HipsX(object), c.speed > 0.0f ? 1.0f : 0.0f, 1e-4f) << "speed " << c.speed;
  }
}

TEST_F(AnimationPlayerFixture, wrap_modes_decide_the_pose_past_the_end) {
  struct Case {
    engine::WrapMode wrap;
    bool playing;
    float x;  // at 1.25 lengths of a clip moving from 0 to 1
  };
  // At 1.25 lengths Loop has wrapped to 1.25 - 1 = 0.25 and PingPong is on its way back at 1 -
  // 0.25 = 0.75. ClampForever and Once both show 1, but only the former still counts as playing.
  for (const Case& c : {Case{engine::WrapMode::Loop, true, 0.25f}, Case{engine::WrapMode::PingPong, true, 0.75f},
                        Case{engine::WrapMode::ClampForever, true, 1.0f}, Case{engine::WrapMode::Once, false, 1.0f}}) {
    engine::GameObject& object = MakeSkeleton(harness.world(), "Case");
    auto& clips = object.AddComponent<engine::Animation>();
    clips.AddClip(Ramp("Walk", 1.0f, false));
    // Set on the player's own state for the clip, this overrides the clip's loop flag, which is
    // false here.
    clips["Walk"]->wrapMode = c.wrap;
    clips.Play("Walk");
    for (int i = 0; i < 5; ++i) clips.Evaluate(0.25f);
    EXPECT_EQ(clips.IsPlaying("Walk"), c.playing) << static_cast<int>(c.wrap);
    EXPECT_NEAR(HipsX(object), c.x, 1e-4f) << static_cast<int>(c.wrap);
  }
}

TEST_F(AnimationPlayerFixture, the_wrap_mode_defaults_to_the_clip_then_the_player_then_the_loop_flag) {
  auto looping = Ramp("Loop", 1.0f, true);
  auto once = Ramp("Once", 1.0f, false);
  auto pingPong = std::make_shared<engine::AnimationClip>("PingPong", 1.0f, true);
  pingPong->wrapMode = engine::WrapMode::PingPong;
  pingPong->AddPositionKey("Hips", 0.0f, {0.0f, 0.0f, 0.0f});
  player.AddClip(looping);
  player.AddClip(once);
  player.AddClip(pingPong);
  for (const char* name : {"Loop", "Once"}) {
    player.Play(name);
    // 1.5 s lies past the 1 s length, so a clip is still playing only if its wrap mode keeps it
    // going.
    player.Evaluate(1.5f);
    EXPECT_EQ(player.IsPlaying(name), name == std::string_view("Loop")) << name;
  }
  // The player's mode now outranks the loop flag: "Once", which stopped at its end a moment ago,
  // is held there instead.
  player.wrapMode = engine::WrapMode::ClampForever;
  player.Play("Once");
  player.Evaluate(1.5f);
  EXPECT_TRUE(player.IsPlaying("Once"));
  player.Play("PingPong");
  player.Evaluate(1.5f);
  EXPECT_TRUE(player.IsPlaying("PingPong"));
}

TEST_F(AnimationPlayerFixture, play_goes_on_where_a_clip_is_and_stop_rewinds_it) {
  player.AddClip(Ramp("Walk", 2.0f, true));
  player.AddClip(Ramp("Run", 1.0f, true));
  player.Play("Walk");
  harness.StepSeconds(0.5f);
  // A second Play of a running clip must not restart it: the time stays at 0.5 s, which is 0.5 /
  // 2.0 = 0.25 of its length.
  player.Play("Walk");
  EXPECT_NEAR(player["Walk"]->time, 0.5f, 1e-3f);
  EXPECT_NEAR(player["Walk"]->normalizedTime(), 0.25f, 1e-3f);
  EXPECT_FLOAT_EQ(player["Walk"]->length(), 2.0f);

  player.Play("Run");  // stops the others
  EXPECT_FALSE(player.IsPlaying("Walk"));
  EXPECT_FLOAT_EQ(player["Walk"]->time, 0.0f);
  player.Stop();
  EXPECT_FALSE(player.isPlaying());
  EXPECT_FALSE(player.Play("Swim"));
  EXPECT_TRUE(harness.Logged(engine::LogLevel::Warning, "[Animation] Body: no clip \"Swim\" to play"));
  EXPECT_EQ(player.GetClip("Swim"), nullptr);
  EXPECT_NE(player.GetClip("Run"), nullptr);
}

TEST_F(AnimationPlayerFixture, a_cross_fade_blends_the_pose_and_stops_the_clip_faded_out) {
  player.AddClip(Pose("Walk", 1.0f, 0.0f, 0.0f));
  player.AddClip(Pose("Run", 1.0f, 2.0f, 0.0f));
  player.Play("Walk");
  player.Evaluate(0.1f);
  player.CrossFade("Run", 0.4f);
  // Half of the 0.4 s fade gives both clips a weight of 0.5, so x is 0.5 * 0 + 0.5 * 2 = 1. The
  // next 0.2 s completes the fade, and that is when "Walk" stops.
  player.Evaluate(0.2f);
  EXPECT_NEAR(HipsX(body), 1.0f, 1e-4f);
  EXPECT_NEAR(player["Run"]->weight(), 0.5f, 1e-4f);
  EXPECT_TRUE(player.IsPlaying("Walk"));
  player.Evaluate(0.2f);
  EXPECT_NEAR(HipsX(body), 2.0f, 1e-4f);
  EXPECT_FALSE(player.IsPlaying("Walk"));
  EXPECT_TRUE(player.IsPlaying("Run"));
}

TEST_F(AnimationPlayerFixture, a_clip_plays_backwards_from_its_end_and_stopping_leaves_the_pose) {
  player.AddClip(Ramp("Open", 1.0f, false, 0.0f, 4.0f));
  player["Open"]->SetNormalizedTime(1.0f);
  player["Open"]->speed = -2.0f;
  player.Play("Open");
  // A step of zero writes the pose without moving the time.
  player.Evaluate(0.0f);
  EXPECT_FLOAT_EQ(HipsX(body), 4.0f);
  // At speed -2, 0.25 s takes the clip back by half its length, and x falls from 4 to 2.
  player.Evaluate(0.25f);
  EXPECT_NEAR(HipsX(body), 2.0f, 1e-4f);
  player.Stop();
  player.Evaluate(0.25f);
  EXPECT_NEAR(HipsX(body), 2.0f, 1e-4f);  // nothing plays, nothing is written
}

TEST_F(AnimationPlayerFixture, the_default_clip_plays_when_the_object_is_switched_on) {
  player.clip = Ramp("Idle", 1.0f, true);
  // The component was already active when its default clip was assigned, so the object is switched
  // off and on to trigger the automatic start.
  body.SetActive(false);
  body.SetActive(true);
  EXPECT_TRUE(player.IsPlaying("Idle"));
  player.playAutomatically = false;
  // Stopped first, so that a clip left running cannot pass for an automatic start.
  player.Stop();
  body.SetActive(false);
  body.SetActive(true);
  EXPECT_FALSE(player.isPlaying());
}
