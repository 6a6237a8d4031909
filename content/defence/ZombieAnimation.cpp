/*
 * Builds the zombie's animation clips from keyed poses and offers them in two ways: as a state
 * machine driven by parameters, and as named clips for a plain Animation player. Most poses start
 * from a common hunch and then key the bones that differ. The whole set is made once, on first
 * use, and both ways share the same clip objects, so changing one would change it for every user.
 * The order of the clips in their lists matters, because the controller picks attacks and deaths
 * by that position.
 */
#include "content/defence/ZombieAnimation.h"

#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"

namespace content {

namespace {

using engine::AnimationClip;
using engine::Vector3;

constexpr float kHipsHeight = 0.95f;  // metres, the skeleton's rest
constexpr float kPi = 3.14159265f;

// Phase counts in turns, so 0.25 gives 1 and 0.75 gives -1. Phases 0 and 1 give the same pose,
// which the looping clips rely on.
float Wave(float phase, float cycles = 1.0f) { return std::sin(phase * cycles * 2.0f * kPi); }

// The hunch every pose starts from: bent spine, head hanging sideways, arms reaching forward.
void Hunch(AnimationClip& clip, float t, float reach, float sway) {
  // Call this before a pose's own keys. Run, Attack and Hit key some of these bones again at the
  // same time and count on the later key to win.
  clip.AddRotationKey("Spine", t, Vector3(14.0f, 4.0f * sway, 0.0f));
  clip.AddRotationKey("Chest", t, Vector3(8.0f, 0.0f, 0.0f));
  clip.AddRotationKey("Neck", t, Vector3(10.0f, 0.0f, 0.0f));
  clip.AddRotationKey("Head", t, Vector3(10.0f, 8.0f * sway, 16.0f));
  // The sway moves the arms in opposite directions: with reach 70 and sway 1 the left is at 76
  // degrees and the right at 64.
  clip.AddRotationKey("LeftUpperArm", t, Vector3(reach + 6.0f * sway, 0.0f, -8.0f));
  clip.AddRotationKey("RightUpperArm", t, Vector3(reach - 6.0f * sway, 0.0f, 8.0f));
  clip.AddRotationKey("LeftLowerArm", t, Vector3(-10.0f, 0.0f, 0.0f));
  clip.AddRotationKey("RightLowerArm", t, Vector3(-25.0f, 0.0f, 0.0f));
}

// Writes keys + 1 evenly spaced poses, so that the last lies exactly at the clip's end. With
// length 2.4 and 6 keys they are 0.4 seconds apart. The count of keys must be above zero, as it is
// a divisor.
template <class Pose>
engine::ClipPtr Cycle(const char* name, float length, int keys, Pose pose) {
  auto clip = std::make_shared<AnimationClip>(name, length, true);
  for (int k = 0; k <= keys; ++k) {
    // The remainder sends the last key back to phase 0, so it repeats the first pose exactly and
    // the loop closes without a jump.
    const float phase = static_cast<float>(k % keys) / static_cast<float>(keys);
    pose(*clip, static_cast<float>(k) * length / static_cast<float>(keys), phase);
  }
  return clip;
}

engine::ClipPtr Idle() {
  return Cycle("Zombie_Idle", 2.4f, 6, [](AnimationClip& clip, float t, float phase) {
    // The six phases miss the sine's peak: at 1/6 it is about 0.87, so the hips sway about 1.7 cm
    // to each side.
    clip.AddPositionKey("Hips", t, Vector3(0.02f * Wave(phase), kHipsHeight - 0.04f, 0.0f));
    Hunch(clip, t, 35.0f, Wave(phase));
  });
}

// A dragging shuffle: one stiff leg, short steps, a lurch to the side.
engine::ClipPtr Walk(const char* name, float length, float stride, float lurch) {
  // The right leg swings against the left at 0.6 of its angle, which makes the limp: a stride of
  // 22 gives 22 degrees left and 13.2 right. A negative lurch leans the body to the other side on
  // the same step.
  return Cycle(name, length, 8, [=](AnimationClip& clip, float t, float phase) {
    const float swing = Wave(phase);
    // The absolute value lifts the hips twice per cycle, once for each step: from 0.90 with the
    // legs together to 0.92 at full swing.
    clip.AddPositionKey("Hips", t, Vector3(0.04f * lurch * swing, kHipsHeight - 0.05f + 0.02f * std::abs(swing), 0.0f));
    clip.AddRotationKey("Hips", t, Vector3(0.0f, 0.0f, 2.5f * lurch * swing));
    clip.AddRotationKey("LeftUpperLeg", t, Vector3(-stride * swing, 0.0f, 0.0f));
    clip.AddRotationKey("RightUpperLeg", t, Vector3(0.6f * stride * swing, 0.0f, 4.0f));
    // The left knee bends only during the positive half of the swing, while the right one is held
    // at 8 degrees.
    clip.AddRotationKey("LeftLowerLeg", t, Vector3(25.0f * std::max(0.0f, swing), 0.0f, 0.0f));
    clip.AddRotationKey("RightLowerLeg", t, Vector3(8.0f, 0.0f, 0.0f));
    Hunch(clip, t, 70.0f, swing);
  });
}

engine::ClipPtr Run() {
  return Cycle("Zombie_Run", 0.7f, 8, [](AnimationClip& clip, float t, float phase) {
    const float swing = Wave(phase);
    clip.AddPositionKey("Hips", t, Vector3(0.0f, kHipsHeight - 0.08f + 0.05f * std::abs(swing), 0.0f));
    clip.AddRotationKey("LeftUpperLeg", t, Vector3(-45.0f * swing, 0.0f, 0.0f));
    clip.AddRotationKey("RightUpperLeg", t, Vector3(45.0f * swing, 0.0f, 0.0f));
    clip.AddRotationKey("LeftLowerLeg", t, Vector3(55.0f * std::max(0.0f, swing), 0.0f, 0.0f));
    // The negated swing bends this knee in the half cycle when the left one is straight.
    clip.AddRotationKey("RightLowerLeg", t, Vector3(55.0f * std::max(0.0f, -swing), 0.0f, 0.0f));
    Hunch(clip, t, 85.0f, 2.0f * swing);
    // This must follow Hunch, whose spine key at the same time leans only 14 degrees.
    clip.AddRotationKey("Spine", t, Vector3(28.0f, 6.0f * swing, 0.0f));
  });
}

// Wind up, strike at `impact` seconds (the blow lands there), recover.
engine::ClipPtr Attack(const char* name, float length, float impact, bool bothArms) {
  // Impact must lie between 0 and length, or the keys fall out of order. An impact of 0.55 in a
  // clip of 1.1 gives keys at 0, 0.33, 0.55 and 1.1 seconds, with the arm at 60, 150, 40 and 60
  // degrees.
  auto clip = std::make_shared<AnimationClip>(name, length, false);
  const float times[] = {0.0f, impact * 0.6f, impact, length};
  const float raise[] = {60.0f, 150.0f, 40.0f, 60.0f};
  for (int k = 0; k < 4; ++k) {
    const float t = times[k];
    Hunch(*clip, t, 60.0f, 0.0f);
    clip->AddPositionKey("Hips", t, Vector3(0.0f, kHipsHeight - 0.05f, k == 2 ? -0.08f : 0.0f));
    // The wind-up key leans back and the others lean forward. A blow with one arm also twists the
    // spine from -20 to 15 degrees; with both arms it stays straight.
    clip->AddRotationKey("Spine", t,
                         Vector3(k == 1 ? -6.0f : 24.0f, bothArms ? 0.0f : (k == 1 ? -20.0f : 15.0f), 0.0f));
    clip->AddRotationKey("RightUpperArm", t, Vector3(raise[k], 0.0f, 10.0f));
    if (bothArms) clip->AddRotationKey("LeftUpperArm", t, Vector3(raise[k], 0.0f, -10.0f));
  }
  // The damage is timed by the clip, so moving the strike pose without this event would separate
  // the blow from its effect. The name has to match what the receiver listens for.
  clip->AddEvent(impact, "DoDamage");
  return clip;
}

// Jerked back by a bullet and catching itself.
engine::ClipPtr Hit(const char* name, float side) {
  // Recoil scales the whole jerk: the spine goes from 14 to -16 degrees within 0.12 seconds, then
  // takes the rest of the clip to return. Side is 1 or -1 and mirrors the twist.
  auto clip = std::make_shared<AnimationClip>(name, 0.8f, false);
  const float times[] = {0.0f, 0.12f, 0.8f};
  const float recoil[] = {0.0f, 1.0f, 0.0f};
  for (int k = 0; k < 3; ++k) {
    Hunch(*clip, times[k], 40.0f + 30.0f * recoil[k], 0.0f);
    clip->AddRotationKey("Spine", times[k], Vector3(14.0f - 30.0f * recoil[k], 12.0f * side * recoil[k], 0.0f));
    clip->AddRotationKey("Head", times[k], Vector3(6.0f - 25.0f * recoil[k], 0.0f, 24.0f));
  }
  clip->AddEvent(0.78f, "OnHitReactionEnd");  // just before the end, so the last frame sends it
  return clip;
}

// The body drops to the ground: `pitch` degrees of the hips (backwards negative), `roll` sideways.
engine::ClipPtr Death(const char* name, float length, float pitch, float roll, float slump) {
  // After 35% of the time the body is 45% down, so the fall starts faster than it ends. The first
  // key has an arm reach of 60 + 10 = 70, the same as in DeathStart, so the arms do not jump when
  // the fall begins.
  auto clip = std::make_shared<AnimationClip>(name, length, false);
  const float times[] = {0.0f, 0.35f * length, length};
  const float fall[] = {0.0f, 0.45f, 1.0f};
  for (int k = 0; k < 3; ++k) {
    const float f = fall[k];
    const float t = times[k];
    Hunch(*clip, t, 60.0f * (1.0f - f) + 10.0f, 0.0f);
    // The hips sink from 0.95 to 0.18 metres, and the slide along z takes its direction from the
    // sign of pitch: -88 ends at 0.3, 84 at -0.3.
    clip->AddPositionKey(
        "Hips", t, Vector3(0.0f, kHipsHeight - (kHipsHeight - 0.18f) * f, -0.3f * f * (pitch > 0 ? 1.0f : -1.0f)));
    clip->AddRotationKey("Hips", t, Vector3(pitch * f, 0.0f, roll * f));
    clip->AddRotationKey("LeftUpperLeg", t, Vector3(slump * f, 0.0f, -10.0f * f));
    clip->AddRotationKey("RightUpperLeg", t, Vector3(slump * 0.5f * f, 0.0f, 12.0f * f));
    clip->AddRotationKey("LeftLowerLeg", t, Vector3(slump * f, 0.0f, 0.0f));
  }
  return clip;
}

// The first instant of every fall, where the machine waits for "Die".
engine::ClipPtr DeathStart() {
  auto clip = std::make_shared<AnimationClip>("Zombie_DeathStart", 0.1f, false);
  Hunch(*clip, 0.0f, 70.0f, 0.0f);
  return clip;
}

// A clip's place in attacks or deaths is the value of AttackIndex or DieIndex that selects it, so
// reordering a list changes what callers get. The clip names also serve as state names and must
// stay unique.
struct ZombieClips {
  engine::ClipPtr idle = Idle();
  std::vector<engine::ClipPtr> walks{Walk("Zombie_Walk_0", 1.3f, 22.0f, 1.0f),
                                     Walk("Zombie_Walk_1", 1.6f, 16.0f, -1.6f)};
  engine::ClipPtr run = Run();
  std::vector<engine::ClipPtr> attacks{Attack("Zombie_Attack_0", 1.1f, 0.55f, false),
                                       Attack("Zombie_Attack_1", 1.4f, 0.8f, true)};
  std::vector<engine::ClipPtr> hits{Hit("Zombie_Hit_0", 1.0f), Hit("Zombie_Hit_1", -1.0f)};
  std::vector<engine::ClipPtr> deaths{Death("Zombie_Death_0", 1.4f, -88.0f, 6.0f, 20.0f),
                                      Death("Zombie_Death_1", 1.2f, 84.0f, -8.0f, 60.0f),
                                      Death("Zombie_Death_2", 1.8f, 70.0f, 80.0f, 90.0f)};
  engine::ClipPtr deathStart = DeathStart();
};

// A local static is built on the first call, and C++ guarantees that this happens once even when
// several threads call it.
const ZombieClips& Clips() {
  static const ZombieClips clips;
  return clips;
}

std::vector<std::string> NamesOf(const std::vector<engine::ClipPtr>& clips) {
  std::vector<std::string> names;
  for (const engine::ClipPtr& clip : clips) names.push_back(clip->name());
  return names;
}

// No transition made here leads into Death, so code must enter that state by name and then set
// DieIndex and Die to choose the fall.
std::shared_ptr<const engine::AnimatorController> BuildController() {
  using engine::AnimatorConditionMode;
  using engine::AnimatorParameterType;
  const ZombieClips& clips = Clips();
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddParameter("IsRunning", AnimatorParameterType::Bool);
  controller->AddParameter("IsWalking", AnimatorParameterType::Bool);
  controller->AddParameter("Attack", AnimatorParameterType::Trigger);
  controller->AddParameter("AttackIndex", AnimatorParameterType::Int);
  controller->AddParameter("Hit", AnimatorParameterType::Trigger);
  controller->AddParameter("Die", AnimatorParameterType::Trigger);
  controller->AddParameter("DieIndex", AnimatorParameterType::Int);

  controller->AddState("Idle", clips.idle);
  // The controller uses only the first walk and the first hit; the other variants are reached
  // through the Animation player.
  controller->AddState("Walk", clips.walks[0]);
  controller->AddState("Run", clips.run);
  controller->AddState("Hit", clips.hits[0]);
  controller->AddState("Death", clips.deathStart);
  // Links each moving state to Walk and Run, except to itself. Keep at most one of the two flags
  // true, because Walk leaves on IsRunning and Run leaves on IsWalking.
  for (const char* moving : {"Idle", "Walk", "Run"}) {
    // The string_view compares the text; comparing the bare pointers would not.
    if (std::string_view(moving) != "Walk")
      controller->AddTransition(moving, "Walk").When("IsWalking", AnimatorConditionMode::If).Duration(0.25f);
    if (std::string_view(moving) != "Run")
      controller->AddTransition(moving, "Run").When("IsRunning", AnimatorConditionMode::If).Duration(0.2f);
  }
  controller->AddTransition("Walk", "Idle").When("IsWalking", AnimatorConditionMode::IfNot).Duration(0.25f);
  controller->AddTransition("Run", "Idle").When("IsRunning", AnimatorConditionMode::IfNot).Duration(0.25f);

  for (size_t i = 0; i < clips.attacks.size(); ++i) {
    const std::string& name = clips.attacks[i]->name();
    controller->AddState(name, clips.attacks[i]);
    // Both conditions must hold, so set AttackIndex no later than the trigger: 1 picks
    // Zombie_Attack_1, and a value outside the list matches nothing. The transition to itself lets
    // the same blow start again while it is still playing.
    controller->AddAnyStateTransition(name)
        .When("Attack", AnimatorConditionMode::If)
        .When("AttackIndex", AnimatorConditionMode::Equals, static_cast<float>(i))
        .CanTransitionToSelf(true)
        .Duration(0.15f);
    // An exit time of 1 lets the clip reach its end, so the strike and its event are not cut off.
    controller->AddTransition(name, "Idle").ExitTime(1.0f).Duration(0.2f);
  }
  // This and the attacks start from any state, the falls included, so neither trigger should be
  // set on a dead zombie.
  controller->AddAnyStateTransition("Hit").When("Hit", AnimatorConditionMode::If).Duration(0.08f);
  controller->AddTransition("Hit", "Idle").ExitTime(1.0f).Duration(0.2f);
  for (size_t i = 0; i < clips.deaths.size(); ++i) {
    const std::string& name = clips.deaths[i]->name();
    controller->AddState(name, clips.deaths[i]);
    // The fall states get no transition of their own back to Idle, so the body stays down.
    controller->AddTransition("Death", name)
        .When("Die", AnimatorConditionMode::If)
        .When("DieIndex", AnimatorConditionMode::Equals, static_cast<float>(i))
        .Duration(0.1f);
  }
  return controller;
}

}  // namespace

// The names keep the list's order, so a position here is also the AttackIndex for the same clip.
const std::vector<std::string>& ZombieAttackClipNames() {
  static const std::vector<std::string> names = NamesOf(Clips().attacks);
  return names;
}

// A position here is also the DieIndex for the same fall.
const std::vector<std::string>& ZombieDeathClipNames() {
  static const std::vector<std::string> names = NamesOf(Clips().deaths);
  return names;
}

// Includes the second walk, which is not a state of the controller, so these names are for the
// Animation player.
const std::vector<std::string>& ZombieWalkClipNames() {
  static const std::vector<std::string> names = NamesOf(Clips().walks);
  return names;
}

// A list of one, so callers can pick a run in the same way as the other kinds.
const std::vector<std::string>& ZombieRunClipNames() {
  static const std::vector<std::string> names{Clips().run->name()};
  return names;
}

const std::vector<std::string>& ZombieHitClipNames() {
  static const std::vector<std::string> names = NamesOf(Clips().hits);
  return names;
}

// Built once and returned as const, since every caller shares the same controller.
std::shared_ptr<const engine::AnimatorController> ZombieAnimatorController() {
  static const std::shared_ptr<const engine::AnimatorController> controller = BuildController();
  return controller;
}

// The short death start clip is left out, as only the state machine waits in it.
void AddZombieClips(engine::Animation& player) {
  const ZombieClips& clips = Clips();
  player.AddClip(clips.idle);
  player.AddClip(clips.run);
  for (const auto* list : {&clips.walks, &clips.attacks, &clips.hits, &clips.deaths}) {
    for (const engine::ClipPtr& clip : *list) player.AddClip(clip);
  }
  // The falls hold their last pose so that the body stays on the ground. This has to come after
  // the clips are added, because the player looks them up by name.
  for (const engine::ClipPtr& clip : clips.deaths) player[clip->name()]->wrapMode = engine::WrapMode::ClampForever;
  player.clip = clips.idle;
  // Idle is the default clip, but nothing plays until code asks for it.
  player.playAutomatically = false;
}

}  // namespace content
