/*
 * Drives the Animator's state machine and checks the state it is in, the trigger and bool values
 * it holds and the pose it writes to a small skeleton. Tests build a controller from states,
 * parameters and transitions, assign it to the animator, and then set parameters or call Play and
 * CrossFade. Parameter changes take effect on the next update, which comes from a harness frame or
 * from Evaluate with an exact step. The clips have positions chosen so that the x of "Hips" tells
 * which state, time or blend weight is in force.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "tests/engine/animation/AnimationFixtures.h"
#include "tests/support/Harness.h"

using animation_fixtures::HipsX;
using animation_fixtures::MakeSkeleton;
using animation_fixtures::Pose;
using animation_fixtures::Ramp;
using animation_fixtures::SpineYaw;
using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;
using testing_support::Harness;

namespace {

// Idle loops; the "Attack" trigger plays Attack once, which returns to Idle at its end.
std::shared_ptr<engine::AnimatorController> AttackController() {
  // The state added first is the one an animator starts in: the tests find "Idle" current without
  // ever asking for it.
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddParameter("Attack", AnimatorParameterType::Trigger);
  controller->AddState("Idle", Ramp("Idle", 2.0f, true));
  controller->AddState("Attack", Ramp("Attack", 1.0f, false, 5.0f, 6.0f));
  // Durations of zero make both transitions cuts, so the tests see a change of state with no fade
  // in between.
  controller->AddTransition("Idle", "Attack").When("Attack", AnimatorConditionMode::If).Duration(0.0f);
  // No condition is attached, so reaching the end of the clip (exit time 1.0) is enough to leave.
  controller->AddTransition("Attack", "Idle").ExitTime(1.0f).Duration(0.0f);
  return controller;
}

// Declaration order matters here: the harness supplies the world for the skeleton, which in turn
// carries the animator.
struct AnimatorFixture : ::testing::Test {
  Harness harness;
  engine::GameObject& body = MakeSkeleton(harness.world());
  engine::Animator& animator = body.AddComponent<engine::Animator>();

  // Looks at the first layer's current state. During a fade that is still the state being left, so
  // a test of a fade has to ask for the next state as well.
  bool Playing(std::string_view state) { return animator.GetCurrentAnimatorStateInfo(0).IsName(state); }
};

}  // namespace

TEST_F(AnimatorFixture, a_trigger_is_consumed_by_the_transition_it_starts_and_waits_while_none_reads_it) {
  animator.SetRuntimeAnimatorController(AttackController());
  animator.SetTrigger("Attack");
  // A trigger can be read like a bool: true while it waits, false once a transition has consumed
  // it.
  EXPECT_TRUE(animator.GetBool("Attack"));
  harness.Step();
  EXPECT_TRUE(Playing("Attack"));
  EXPECT_FALSE(animator.GetBool("Attack"));

  // Attack has no transition that reads the trigger: it stays set and fires once Idle is back.
  animator.SetTrigger("Attack");
  harness.StepSeconds(0.5f);
  EXPECT_TRUE(Playing("Attack"));
  EXPECT_TRUE(animator.GetBool("Attack"));
  // Brings the time in Attack to about 1.05 s, just past its 1 s length. Both cuts, to Idle and
  // back into Attack, have happened by then.
  harness.StepSeconds(0.55f);
  EXPECT_TRUE(Playing("Attack"));  // back to Idle at the end, and at once into Attack again
  EXPECT_FALSE(animator.GetBool("Attack"));
  // About 0.05 of the clip has been played since it was entered again; a value near 1 would mean
  // that the first run had never ended.
  EXPECT_LT(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f);

  // 1.1 s more outlasts the second run, and with the trigger consumed Idle stays.
  harness.StepSeconds(1.1f);
  EXPECT_TRUE(Playing("Idle"));
  harness.StepSeconds(1.0f);
  EXPECT_TRUE(Playing("Idle"));  // nothing left to fire
}

TEST_F(AnimatorFixture, reset_trigger_and_set_bool_false_both_withdraw_a_trigger) {
  animator.SetRuntimeAnimatorController(AttackController());
  animator.SetTrigger("Attack");
  animator.ResetTrigger("Attack");
  // A trigger that had survived its withdrawal would fire in this frame.
  harness.Step();
  EXPECT_TRUE(Playing("Idle"));
  animator.SetTrigger("Attack");
  animator.SetBool("Attack", false);
  harness.Step();
  EXPECT_TRUE(Playing("Idle"));
}

TEST_F(AnimatorFixture, unknown_parameters_and_states_are_logged_once_and_ignored) {
  animator.SetRuntimeAnimatorController(AttackController());
  animator.SetBool("IsFlying", true);
  // The repeated call is what the count of one below is about: a mistake made in every frame must
  // not flood the log.
  animator.SetBool("IsFlying", true);
  EXPECT_FALSE(animator.GetBool("IsFlying"));
  EXPECT_EQ(
      harness.LoggedCount(engine::LogLevel::Warning, "[Animator] Body: the controller has no parameter \"IsFlying\""),
      1u);
  // An unknown state leaves the current one in place. No frame has run yet, so "Idle" must have
  // been entered when the controller was assigned.
  animator.Play("Fly");
  EXPECT_TRUE(harness.Logged(engine::LogLevel::Warning, "[Animator] Body: no state \"Fly\" to play"));
  EXPECT_TRUE(Playing("Idle"));
}

TEST_F(AnimatorFixture, clip_lengths_are_found_by_name_in_the_controller_and_through_an_override) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Idle_0", Ramp("Idle_0", 2.5f, true));
  controller->AddState("Idle_1", Ramp("Idle_1", 3.0f, true));
  auto lengthOf = [](const engine::RuntimeAnimatorController& c, std::string_view name) {
    for (const engine::ClipPtr& clip : c.animationClips()) {
      if (clip->name() == name) return clip->length();
    }
    // No clip has a negative length, so a name that is not found cannot be mistaken for a match.
    return -1.0f;
  };
  EXPECT_FLOAT_EQ(lengthOf(*controller, "Idle_0"), 2.5f);
  EXPECT_FLOAT_EQ(lengthOf(*controller, "Idle_1"), 3.0f);

  // An override that replaces nothing lists the same clips; one that replaces Idle_1 lists the new one.
  auto untouched = std::make_shared<engine::AnimatorOverrideController>(controller);
  EXPECT_FLOAT_EQ(lengthOf(*untouched, "Idle_1"), 3.0f);
  auto overrides = std::make_shared<engine::AnimatorOverrideController>(controller);
  // The first argument names the clip to replace in the wrapped controller. The replacement has
  // the same name here, which is why the lookup by clip name still finds it.
  overrides->SetClip("Idle_1", Ramp("Idle_1", 4.0f, true));
  EXPECT_FLOAT_EQ(lengthOf(*overrides, "Idle_1"), 4.0f);
  EXPECT_FLOAT_EQ(lengthOf(*overrides, "Idle_0"), 2.5f);
  EXPECT_FLOAT_EQ(lengthOf(*controller, "Idle_1"), 3.0f);  // the shared asset is untouched

  // The animator with the override plays the replacement.
  animator.SetRuntimeAnimatorController(overrides);
  animator.Play("Idle_1");
  harness.Step();
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).length, 4.0f);
  // The replacement moves from 0 to 1 in 4 s, so after one frame x is a quarter of the frame time.
  // The original 3 s clip would give a third.
  EXPECT_NEAR(HipsX(body), harness.kFrameTime / 4.0f, 1e-4f);

  overrides->SetClip("Idle_1", Ramp("Idle_1", 8.0f, true));  // a change reaches animators already playing
  harness.Step();
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).length, 8.0f);

  // Naming a clip that the wrapped controller does not play has nothing to replace, and a warning
  // says so.
  overrides->SetClip("Idle_9", Ramp("Idle_9", 1.0f, true));
  EXPECT_TRUE(
      harness.Logged(engine::LogLevel::Warning, "[Animator] the overridden controller plays no clip named \"Idle_9\""));
}

TEST_F(AnimatorFixture, a_cross_fade_blends_position_and_rotation_between_two_clips) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Stand", Pose("Stand", 1.0f, 0.0f, 0.0f));
  controller->AddState("Turn", Pose("Turn", 1.0f, 2.0f, 90.0f));
  animator.SetRuntimeAnimatorController(controller);
  // A zero step writes the starting pose at once, giving the fade below a known pose to leave
  // from.
  animator.Evaluate(0.0f);
  EXPECT_FLOAT_EQ(HipsX(body), 0.0f);

  animator.CrossFade("Turn", 0.5f);
  // Half of the 0.5 s fade has passed, so the pose lies midway: x = (0 + 2) / 2 = 1 and yaw = (0 +
  // 90) / 2 = 45 degrees.
  animator.Evaluate(0.25f);
  animator.CrossFade("Turn", 0.5f);  // already fading to it: goes on
  EXPECT_TRUE(animator.IsInTransition(0));
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Stand"));
  EXPECT_TRUE(animator.GetNextAnimatorStateInfo(0).IsName("Turn"));
  EXPECT_NEAR(HipsX(body), 1.0f, 1e-4f);
  EXPECT_NEAR(SpineYaw(body), 45.0f, 0.01f);

  // This completes the 0.5 s of the first request. Had the repeated CrossFade begun again, the
  // fade would be only halfway now and "Stand" still current.
  animator.Evaluate(0.25f);
  EXPECT_FALSE(animator.IsInTransition(0));
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Turn"));
  EXPECT_NEAR(HipsX(body), 2.0f, 1e-4f);
  EXPECT_NEAR(SpineYaw(body), 90.0f, 0.01f);

  animator.CrossFade("Turn", 0.2f);  // to the state playing now: it starts again
  EXPECT_TRUE(animator.IsInTransition(0));
  EXPECT_FLOAT_EQ(animator.GetNextAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorFixture, play_starts_a_state_at_a_normalised_time_and_a_zero_step_applies_it_at_once) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Idle", Pose("Idle", 1.0f, 0.0f, 0.0f));
  controller->AddState("Walk", Ramp("Walk", 2.0f, true, 0.0f, 4.0f));
  animator.SetRuntimeAnimatorController(controller);

  // The last argument is a fraction of the length: 0.25 of a ramp from 0 to 4 puts x at 1.
  animator.Play("Walk", 0, 0.25f);
  animator.Evaluate(0.0f);
  EXPECT_FLOAT_EQ(HipsX(body), 1.0f);
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);

  // 0.5 s of a 2 s clip adds 0.25 to the normalised time, which comes to 0.5.
  harness.StepSeconds(0.5f);
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
  animator.Play("Walk");  // already playing: goes on where it is
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
  // Giving a time, even 0, restarts a state that is already playing; leaving it out, as above,
  // does not.
  animator.Play("Walk", 0, 0.0f);
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).length, 2.0f);
}

TEST_F(AnimatorFixture, a_blend_state_mixes_its_clips_by_the_float_parameter) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddParameter("IdleIndex", AnimatorParameterType::Float);
  // The clips are listed out of order by threshold (2, 0, 1), so the blend must not depend on the
  // order in which they are given. Each one's x equals its threshold, which makes the resulting x
  // the index itself, held within 0 to 2.
  controller->AddBlendState("IdleBlend", "IdleIndex",
                            {{Pose("Idle_2", 4.0f, 2.0f, 0.0f), 2.0f},
                             {Pose("Idle_0", 2.0f, 0.0f, 0.0f), 0.0f},
                             {Pose("Idle_1", 3.0f, 1.0f, 0.0f), 1.0f}});
  animator.SetRuntimeAnimatorController(controller);
  struct Case {
    float index, x, length;
  };
  // Lengths are blended like poses: at 1.75 the weights are 0.25 and 0.75, giving 0.25 * 3 + 0.75
  // * 4 = 3.75 s. Indices beyond the thresholds, 7 and -1, take the nearest end clip alone.
  for (const Case& c : {Case{0.0f, 0.0f, 2.0f}, Case{0.5f, 0.5f, 2.5f}, Case{1.75f, 1.75f, 3.75f},
                        Case{2.0f, 2.0f, 4.0f}, Case{7.0f, 2.0f, 4.0f}, Case{-1.0f, 0.0f, 2.0f}}) {
    animator.SetFloat("IdleIndex", c.index);
    animator.Evaluate(0.0f);
    EXPECT_NEAR(HipsX(body), c.x, 1e-4f) << "index " << c.index;
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).length, c.length, 1e-4f) << "index " << c.index;
  }
}

TEST_F(AnimatorFixture, exit_time_on_a_loop_is_met_once_per_loop_with_the_conditions_holding_then) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddParameter("Leave", AnimatorParameterType::Bool);
  controller->AddState("Loop", Ramp("Loop", 1.0f, true));
  controller->AddState("Out", Pose("Out", 1.0f, 9.0f, 0.0f));
  controller->AddTransition("Loop", "Out").ExitTime(0.5f).When("Leave", AnimatorConditionMode::If).Duration(0.0f);
  animator.SetRuntimeAnimatorController(controller);

  animator.Evaluate(0.6f);  // passes 0.5 with the condition false
  animator.SetBool("Leave", true);
  // The time is now 0.9 with the condition true, but this loop's exit time has gone by. The
  // transition has to wait for 1.5 and may not fire late.
  animator.Evaluate(0.3f);
  EXPECT_TRUE(Playing("Loop"));
  animator.Evaluate(0.65f);  // 1.55: the next loop's exit time
  EXPECT_TRUE(Playing("Out"));
}

TEST_F(AnimatorFixture, an_any_state_transition_interrupts_a_fade_but_does_not_restart_its_own_state) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddParameter("IsWalking", AnimatorParameterType::Bool);
  controller->AddParameter("Die", AnimatorParameterType::Trigger);
  controller->AddState("Idle", Pose("Idle", 1.0f, 0.0f, 0.0f));
  controller->AddState("Walk", Pose("Walk", 1.0f, 1.0f, 0.0f));
  controller->AddState("Death", Ramp("Death", 2.0f, false, 3.0f, 4.0f));
  // The long fade of 1 s is still under way when "Die" arrives after 0.2 s.
  controller->AddTransition("Idle", "Walk").When("IsWalking", AnimatorConditionMode::If).Duration(1.0f);
  controller->AddAnyStateTransition("Death").When("Die", AnimatorConditionMode::If).Duration(0.0f);
  animator.SetRuntimeAnimatorController(controller);

  animator.SetBool("IsWalking", true);
  harness.StepSeconds(0.2f);
  EXPECT_TRUE(animator.IsInTransition(0));
  animator.SetTrigger("Die");
  // The transition from any state cuts in at once: "Death" is current and the unfinished fade to
  // "Walk" is gone.
  harness.Step();
  EXPECT_TRUE(Playing("Death"));
  EXPECT_FALSE(animator.IsInTransition(0));
  harness.StepSeconds(0.5f);
  // The trigger is set again while "Death" is already playing. After 0.5 s of its 2 s the
  // normalised time is past 0.25; a restart would have put it back near 0.
  animator.SetTrigger("Die");
  harness.Step();
  EXPECT_GT(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);  // not started over
}

TEST_F(AnimatorFixture, clips_drive_floats_that_components_expose) {
  // Registers the float under its component and property name, which is how a clip's keys refer to
  // it. This comes before a clip that uses it is played.
  animation_fixtures::Glow::Expose();
  auto& glow = body.AddComponent<animation_fixtures::Glow>();
  // Two components expose the same float; the path in the key keeps them apart, so the panel
  // receives a constant 2 while the body's value follows the ramp from 0 to 1.
  auto& panel = harness.world().CreateObject("Panel", &body.transform()).AddComponent<animation_fixtures::Glow>();
  auto show = std::make_shared<engine::AnimationClip>("Show", 1.0f, false);
  show->AddFloatKey("", "Glow", "intensity", 0.0f, 0.0f);
  show->AddFloatKey("", "Glow", "intensity", 1.0f, 1.0f);
  show->AddFloatKey("Panel", "Glow", "intensity", 0.0f, 2.0f);
  show->AddFloatKey("Panel", "Glow", "brightness", 0.0f, 2.0f);  // nobody exposes it
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddParameter("Show", AnimatorParameterType::Bool);
  // A state may have no clip at all.
  controller->AddState("Hidden", nullptr);
  controller->AddState("Shown", show);
  controller->AddTransition("Hidden", "Shown").When("Show", AnimatorConditionMode::If).Duration(0.0f);
  animator.SetRuntimeAnimatorController(controller);

  animator.Evaluate(0.0f);  // Hidden drives nothing: the floats rest where they were
  EXPECT_FLOAT_EQ(glow.intensity, 0.5f);
  animator.SetBool("Show", true);
  harness.Step();
  // The step before this one enters "Shown"; 0.5 s of a 1 s ramp then gives about 0.5, and the
  // tolerance leaves room for a frame more or less.
  harness.StepSeconds(0.5f);
  EXPECT_NEAR(glow.intensity, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(panel.intensity, 2.0f);
  // Runs past the end of a clip that does not loop: the float stays at its last key.
  harness.StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(glow.intensity, 1.0f);
  // A key for an unknown property costs a warning and nothing more, as the clip's other floats
  // were driven above.
  EXPECT_TRUE(
      harness.Logged(engine::LogLevel::Warning,
                     "[Animation] Body: clip \"Show\" animates \"Glow.brightness\", which no component exposes"));
}

TEST_F(AnimatorFixture, a_second_layer_lies_over_the_first_by_its_weight) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Base", Pose("Base", 1.0f, 0.0f, 0.0f));
  // AddLayer returns the index that AddState takes as its last argument; states added without one
  // go to the first layer.
  const int upper = controller->AddLayer("Upper", 0.5f);
  controller->AddState("Aim", Pose("Aim", 1.0f, 4.0f, 0.0f), upper);
  animator.SetRuntimeAnimatorController(controller);
  animator.Evaluate(0.0f);
  // At weight 0.5 the upper layer goes halfway from the base's 0 to its own 4, hence 2. At weight
  // 1 it replaces the base entirely.
  EXPECT_FLOAT_EQ(HipsX(body), 2.0f);
  animator.SetLayerWeight(animator.GetLayerIndex("Upper"), 1.0f);
  animator.Evaluate(0.0f);
  EXPECT_FLOAT_EQ(HipsX(body), 4.0f);
}

TEST_F(AnimatorFixture, switching_the_object_off_and_on_restarts_from_the_defaults_unless_told_to_keep_state) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddParameter("IsWalking", AnimatorParameterType::Bool);
  controller->AddState("Idle", Pose("Idle", 1.0f, 0.0f, 0.0f));
  controller->AddState("Walk", Pose("Walk", 1.0f, 1.0f, 0.0f));
  controller->AddTransition("Idle", "Walk").When("IsWalking", AnimatorConditionMode::If).Duration(0.0f);
  animator.SetRuntimeAnimatorController(controller);
  animator.SetBool("IsWalking", true);
  harness.Step();
  // By default, switching off discards both the parameter values and the current state, so
  // gameplay code has to set its parameters again afterwards.
  body.SetActive(false);
  body.SetActive(true);
  EXPECT_FALSE(animator.GetBool("IsWalking"));
  EXPECT_TRUE(Playing("Idle"));

  animator.keepAnimatorStateOnDisable = true;
  // The first round reset the parameter, so it is set again before checking that it survives.
  animator.SetBool("IsWalking", true);
  harness.Step();
  body.SetActive(false);
  body.SetActive(true);
  EXPECT_TRUE(animator.GetBool("IsWalking"));
  EXPECT_TRUE(Playing("Walk"));
}

TEST_F(AnimatorFixture, time_scale_zero_holds_the_animator_and_speed_scales_it) {
  animator.SetRuntimeAnimatorController(AttackController());
  engine::Time::SetTimeScale(0.0f);
  harness.Step(30);
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  // The scale is set through a static call and governs time for the engine as a whole, so it goes
  // back to 1 before the animator's own speed is measured.
  engine::Time::SetTimeScale(1.0f);
  animator.speed = 2.0f;
  // 0.5 s at speed 2 plays 1 s of the clip, which is half of its 2 s.
  harness.StepSeconds(0.5f);
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f);  // Idle is 2 s long
}

TEST(AnimatorFades, a_cross_fade_has_ended_when_a_wait_of_its_duration_resumes_at_any_frame_rate) {
  // Starts a fade and waits for exactly its duration, then notes the current state. The sequence
  // uses the animator as soon as it starts, so the pointer has to be set before Start runs.
  struct Idler : engine::Component {
    engine::Animator* animator = nullptr;
    std::string seenAfterFade;
    void Start() override { StartSequence(FadeThenLook()); }
    engine::Sequence FadeThenLook() {
      animator->CrossFade("Idle_1", 0.25f);
      co_await engine::WaitForSeconds(0.25f);
      // If the wait resumed before the fade was finished, the state being left, "Idle_0", would
      // still be current here.
      seenAfterFade = std::string(animator->GetCurrentAnimatorStateInfo(0).name);
    }
  };
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Idle_0", Pose("Idle_0", 2.0f, 0.0f, 0.0f));
  controller->AddState("Idle_1", Pose("Idle_1", 3.0f, 1.0f, 0.0f));
  // The rates include both clean and uneven divisions of 0.25 s: 15 frames at 60 per second and 6
  // at 24, but 7.5 at 30 and 12.5 at 50. Fade and wait must round to the same frame in either
  // case.
  for (const float frameTime : {1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 50.0f, 1.0f / 144.0f, 1.0f / 24.0f}) {
    Harness harness;
    engine::GameObject& body = MakeSkeleton(harness.world());
    auto& animator = body.AddComponent<engine::Animator>();
    animator.SetRuntimeAnimatorController(controller);
    auto& idler = body.AddComponent<Idler>();
    // Assigned after the component is added but before the first step, in time for its Start.
    idler.animator = &animator;
    // 0.3 s outlasts the 0.25 s wait at the frame times listed, so the sequence has written its
    // result.
    harness.StepSeconds(0.3f, frameTime);
    EXPECT_EQ(idler.seenAfterFade, "Idle_1") << "frame time " << frameTime;
  }
}

TEST_F(AnimatorFixture, a_bone_is_found_by_its_path_or_by_its_name_at_any_depth) {
  auto nod = std::make_shared<engine::AnimationClip>("Nod", 1.0f, true);
  // "Head" lies two levels down at "Hips/Spine/Head", so the bare name can only be resolved by
  // searching below the direct children. The scale key uses a full path instead.
  nod->AddRotationKey("Head", 0.0f, engine::Vector3{30.0f, 0.0f, 0.0f});
  nod->AddScaleKey("Hips/Spine", 0.0f, {2.0f, 2.0f, 2.0f});
  nod->AddPositionKey("Hips/Neck", 0.0f, {1.0f, 0.0f, 0.0f});  // no such bone
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Nod", nod);
  animator.SetRuntimeAnimatorController(controller);
  animator.Evaluate(0.0f);
  EXPECT_NEAR(body.transform().Find("Hips/Spine/Head")->localEulerAngles().x, 30.0f, 0.01f);
  EXPECT_FLOAT_EQ(body.transform().Find("Hips/Spine")->localScale().y, 2.0f);
  // The missing bone is reported by its path, and the keys for the bones that do exist are still
  // applied.
  EXPECT_TRUE(harness.Logged(engine::LogLevel::Warning,
                             "[Animation] Body: clip \"Nod\" animates \"Hips/Neck\", which is not below it"));
}
