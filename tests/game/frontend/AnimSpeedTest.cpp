#include <gtest/gtest.h>

#include <limits>

#include "engine/animation/Animation.h"
#include "engine/core/Engine.h"
#include "game/frontend/AnimSpeed.h"
#include "tests/support/Harness.h"

using testing_support::Harness;

namespace {

// An object with a one-second "Pulse" clip and an AnimSpeed that plays it.
struct PulseFixture {
  explicit PulseFixture(Harness& harness, float speed, bool selfOff, bool reverseLoop) {
    engine::World& world = harness.world();
    world.BeginBuild();
    object = &world.CreateObject("Marker");
    object->SetActive(false);
    player = &object->AddComponent<engine::Animation>();
    player->playAutomatically = false;
    player->AddClip(std::make_shared<engine::AnimationClip>("Pulse", 1.0f));
    anim = &object->AddComponent<game::AnimSpeed>();
    anim->Anim = "Pulse";
    anim->Speed = speed;
    anim->myDelay = 0.5f;
    anim->SelfOff = selfOff;
    anim->ReverseLoop = reverseLoop;
    world.EndBuild();
  }
  engine::AnimationState& pulse() const { return *player->GetState("Pulse"); }

  engine::GameObject* object = nullptr;
  engine::Animation* player = nullptr;
  game::AnimSpeed* anim = nullptr;
};

}  // namespace

TEST(AnimSpeed, plays_after_its_delay_at_its_speed_and_switches_off_when_the_play_ends) {
  Harness harness;
  PulseFixture fixture(harness, 2.0f, true, true);
  fixture.object->SetActive(true);
  harness.Step(29);
  EXPECT_FALSE(fixture.player->IsPlaying("Pulse"));
  harness.Step(1);  // 0.5 s: the delay is over
  EXPECT_TRUE(fixture.player->IsPlaying("Pulse"));
  EXPECT_FLOAT_EQ(fixture.pulse().speed, 2.0f);
  harness.Step(29);
  EXPECT_TRUE(fixture.object->activeSelf());
  harness.Step(1);  // 1 s clip at speed 2: off after half a second, before any backward play
  EXPECT_FALSE(fixture.object->activeSelf());
  EXPECT_FLOAT_EQ(fixture.pulse().speed, 2.0f);
}

TEST(AnimSpeed, a_reverse_loop_plays_backwards_after_the_pause_and_reads_speed_anew) {
  Harness harness;
  PulseFixture fixture(harness, 1.0f, false, true);
  fixture.anim->LoopWait = 0.25f;
  fixture.object->SetActive(true);
  harness.StepSeconds(0.5f + 1.0f + 0.25f);
  EXPECT_FLOAT_EQ(fixture.pulse().speed, -1.0f);
  fixture.anim->Speed = 4.0f;  // the next play and every later wait use the new value
  harness.StepSeconds(0.5f + 0.25f + 0.5f);
  EXPECT_FLOAT_EQ(fixture.pulse().speed, 4.0f);
}

TEST(AnimSpeed, a_clip_that_does_not_move_ends_its_play_at_once_instead_of_never) {
  for (const float speed : {0.0f, std::numeric_limits<float>::quiet_NaN()}) {
    Harness harness;
    PulseFixture fixture(harness, speed, true, false);
    fixture.object->SetActive(true);
    harness.StepSeconds(1.0f);  // past the delay and the play's (empty) wait
    EXPECT_FALSE(fixture.object->activeSelf()) << "speed " << speed;
  }
}
