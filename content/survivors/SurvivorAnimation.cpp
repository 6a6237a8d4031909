/*
 * Builds looping clips from sine waves and wires them into one controller. Each clip hands a pose
 * lambda to Cycle, which calls it once per key with the time and phase, and the lambda writes the
 * bone keys by name. Bone names and the hip height of 0.95 repeat the skeleton's table, so a
 * change there has to be made here too. The controller is built on the first request and shared by
 * later callers.
 */
#include "content/survivors/SurvivorAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"

namespace content {

namespace {

using engine::Vector3;

// A looping clip of `keys` + 1 evenly spaced keys whose last repeats the first.
template <class Pose>
std::shared_ptr<engine::AnimationClip> Cycle(const char* name, float length, int keys, Pose pose) {
  auto clip = std::make_shared<engine::AnimationClip>(name, length, true);
  for (int k = 0; k <= keys; ++k) {
    // The modulo brings the last phase back to exactly 0, so the end pose equals the start pose
    // and the loop has no seam. With 8 keys the phases run 0, 0.125 and so on to 0.875, then 0
    // again.
    const float phase = static_cast<float>(k % keys) / static_cast<float>(keys);  // 0 to 1, last = first
    pose(*clip, static_cast<float>(k) * length / static_cast<float>(keys), phase);
  }
  return clip;
}

// `cycles` has to be a whole number, or the wave would not return to its start where the clip
// loops.
float Wave(float phase, float cycles = 1.0f) { return std::sin(phase * cycles * 2.0f * 3.14159265f); }

// Arms rest slightly away from the body in every idle.
void RestArms(engine::AnimationClip& clip, float t, float swing) {
  clip.AddRotationKey("LeftUpperArm", t, Vector3(swing, 0.0f, -6.0f));
  clip.AddRotationKey("RightUpperArm", t, Vector3(-swing, 0.0f, 6.0f));
}

// A slow breathing sway.
engine::ClipPtr IdleSway() {
  return Cycle("Idle_0", 3.0f, 6, [](engine::AnimationClip& clip, float t, float phase) {
    clip.AddRotationKey("Spine", t, Vector3(2.0f * Wave(phase), 0.0f, 1.5f * Wave(phase)));
    clip.AddRotationKey("Head", t, Vector3(-2.0f * Wave(phase), 3.0f * Wave(phase), 0.0f));
    RestArms(clip, t, 2.0f * Wave(phase));
  });
}

// Shifting the weight from foot to foot.
engine::ClipPtr IdleWeightShift() {
  return Cycle("Idle_1", 4.2f, 8, [](engine::AnimationClip& clip, float t, float phase) {
    clip.AddPositionKey("Hips", t, Vector3(0.03f * Wave(phase), 0.95f, 0.0f));
    clip.AddRotationKey("Hips", t, Vector3(0.0f, 0.0f, 3.0f * Wave(phase)));
    // The spine leans 4 against the hips' 3, so the chest ends up about 1 degree to the other
    // side.
    clip.AddRotationKey("Spine", t, Vector3(0.0f, 0.0f, -4.0f * Wave(phase)));
    RestArms(clip, t, 0.0f);
  });
}

// Looking around, left then right.
engine::ClipPtr IdleLookAround() {
  return Cycle("Idle_2", 5.5f, 8, [](engine::AnimationClip& clip, float t, float phase) {
    // The nod runs twice as fast as the turn; eight keys are just enough to catch its peaks, at
    // phases 0.125, 0.375, 0.625 and 0.875.
    clip.AddRotationKey("Head", t, Vector3(4.0f * Wave(phase, 2.0f), 35.0f * Wave(phase), 0.0f));
    clip.AddRotationKey("Chest", t, Vector3(0.0f, 8.0f * Wave(phase), 0.0f));
    RestArms(clip, t, 4.0f * Wave(phase, 2.0f));
  });
}

// Legs swing opposite to each other and the arms opposite to the legs; knees bend on the back swing.
engine::ClipPtr WalkCycle() {
  return Cycle("Walk", 1.0f, 8, [](engine::AnimationClip& clip, float t, float phase) {
    // At phase 0.25 swing is 1: the left thigh is at -28 with its knee at 30, the right thigh at
    // 28 with a straight knee. At 0.75 the sides change over.
    const float swing = Wave(phase);
    // The absolute value lifts the hips twice per cycle, once for each leg's swing.
    const float bob = 0.025f * std::abs(Wave(phase));
    clip.AddPositionKey("Hips", t, Vector3(0.0f, 0.95f + bob, 0.0f));
    clip.AddRotationKey("LeftUpperLeg", t, Vector3(-28.0f * swing, 0.0f, 0.0f));
    clip.AddRotationKey("RightUpperLeg", t, Vector3(28.0f * swing, 0.0f, 0.0f));
    clip.AddRotationKey("LeftLowerLeg", t, Vector3(30.0f * std::max(0.0f, swing), 0.0f, 0.0f));
    clip.AddRotationKey("RightLowerLeg", t, Vector3(30.0f * std::max(0.0f, -swing), 0.0f, 0.0f));
    clip.AddRotationKey("LeftUpperArm", t, Vector3(24.0f * swing, 0.0f, -5.0f));
    clip.AddRotationKey("RightUpperArm", t, Vector3(-24.0f * swing, 0.0f, 5.0f));
    clip.AddRotationKey("LeftLowerArm", t, Vector3(-15.0f, 0.0f, 0.0f));
    clip.AddRotationKey("RightLowerArm", t, Vector3(-15.0f, 0.0f, 0.0f));
    clip.AddRotationKey("Spine", t, Vector3(3.0f, 4.0f * swing, 0.0f));
  });
}

std::shared_ptr<const engine::AnimatorController> Build() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddParameter(kWalkingParameter, engine::AnimatorParameterType::Bool);
  controller->AddParameter(kIdleIndexParameter, engine::AnimatorParameterType::Float);
  controller->AddBlendState(kIdleBlendState, kIdleIndexParameter,
                            {{IdleSway(), 0.0f}, {IdleWeightShift(), 1.0f}, {IdleLookAround(), 2.0f}});
  controller->AddState(kWalkState, WalkCycle());
  // Both transitions test the same flag with opposite conditions, so only one of them can hold at
  // a time.
  controller->AddTransition(kIdleBlendState, kWalkState)
      .When(kWalkingParameter, engine::AnimatorConditionMode::If)
      .Duration(0.2f);
  controller->AddTransition(kWalkState, kIdleBlendState)
      .When(kWalkingParameter, engine::AnimatorConditionMode::IfNot)
      .Duration(0.3f);
  return controller;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> SurvivorAnimatorController() {
  static const std::shared_ptr<const engine::AnimatorController> controller = Build();
  return controller;
}

}  // namespace content
