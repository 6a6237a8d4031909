// The briefing's two soldiers: they stand in front of the booth, one talking with his hands, the
// other stepping aside and back, and after the briefing they take their posts either side of the
// gate, the second with his rifle at the ready.

#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/escorts/EscortSoldier.h"
#include "content/intro/IntroParts.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content::intro {

namespace {

using engine::Vector3;

constexpr float kPi = 3.14159265f;

// Where they brief (in front of the booth, right of the window, facing each other) and their posts
// (right of the gate, looking across the line). World metres.
constexpr Vector3 kBriefing01{2.4f, 0.0f, -3.4f};
constexpr Vector3 kBriefing02{3.5f, 0.0f, -3.9f};
constexpr Vector3 kPost01{2.2f, 0.0f, -5.2f};
constexpr Vector3 kPost02{3.4f, 0.0f, -5.6f};
constexpr Vector3 kPostFacing{-1.0f, 0.0f, 0.35f};
// The soldier view: from the road's edge, at eye height, on both of them.
constexpr Vector3 kSoldierCamPosition{0.6f, 1.65f, -6.4f};
constexpr float kSoldierCamFieldOfView = 42.0f;

constexpr float kHipsHeight = 0.95f;

float Wave(float phase, float cycles = 1.0f) { return std::sin(phase * cycles * 2.0f * kPi); }

// A looping clip of `keys` + 1 evenly spaced keys whose last repeats the first.
template <class Pose>
engine::ClipPtr Cycle(const char* name, float length, int keys, Pose pose) {
  auto clip = std::make_shared<engine::AnimationClip>(name, length, true);
  for (int k = 0; k <= keys; ++k) {
    const float phase = static_cast<float>(k % keys) / static_cast<float>(keys);
    pose(*clip, static_cast<float>(k) * length / static_cast<float>(keys), phase);
  }
  return clip;
}

void ArmsAtRest(engine::AnimationClip& clip, float t) {
  clip.AddRotationKey("LeftUpperArm", t, Vector3(0.0f, 0.0f, -6.0f));
  clip.AddRotationKey("RightUpperArm", t, Vector3(0.0f, 0.0f, 6.0f));
  clip.AddRotationKey("LeftLowerArm", t, Vector3(0.0f, 0.0f, 0.0f));
  clip.AddRotationKey("RightLowerArm", t, Vector3(0.0f, 0.0f, 0.0f));
}

void LegsStraight(engine::AnimationClip& clip, float t) {
  for (const char* bone : {"LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg"}) {
    clip.AddRotationKey(bone, t, Vector3(0.0f));
  }
}

// Standing easy: a slow breath.
engine::ClipPtr StandClip() {
  return Cycle("Stand", 3.0f, 6, [](engine::AnimationClip& clip, float t, float phase) {
    clip.AddPositionKey("Hips", t, Vector3(0.0f, kHipsHeight, 0.0f));
    clip.AddRotationKey("Spine", t, Vector3(1.5f * Wave(phase), 0.0f, 0.0f));
    clip.AddRotationKey("Head", t, Vector3(-1.5f * Wave(phase), 0.0f, 0.0f));
    ArmsAtRest(clip, t);
    LegsStraight(clip, t);
  });
}

// Explaining: the right hand comes up and chops the air, the head nods, the chest turns with it.
engine::ClipPtr TalkClip() {
  return Cycle("Talk", 1.6f, 8, [](engine::AnimationClip& clip, float t, float phase) {
    clip.AddPositionKey("Hips", t, Vector3(0.0f, kHipsHeight, 0.0f));
    clip.AddRotationKey("RightUpperArm", t, Vector3(-45.0f + 12.0f * Wave(phase, 2.0f), 0.0f, 18.0f));
    clip.AddRotationKey("RightLowerArm", t, Vector3(-55.0f + 20.0f * Wave(phase, 2.0f), 0.0f, 0.0f));
    clip.AddRotationKey("LeftUpperArm", t, Vector3(-10.0f * Wave(phase), 0.0f, -8.0f));
    clip.AddRotationKey("LeftLowerArm", t, Vector3(-20.0f, 0.0f, 0.0f));
    clip.AddRotationKey("Head", t, Vector3(6.0f * Wave(phase, 2.0f), 8.0f * Wave(phase), 0.0f));
    clip.AddRotationKey("Chest", t, Vector3(0.0f, 7.0f * Wave(phase), 0.0f));
    LegsStraight(clip, t);
  });
}

// Stepping aside to the right and back, legs apart and together, the arms swinging a little.
engine::ClipPtr StepRightClip() {
  return Cycle("StepRight", 2.4f, 12, [](engine::AnimationClip& clip, float t, float phase) {
    const float across = 0.5f - 0.5f * std::cos(phase * 2.0f * kPi);  // 0 → 1 → 0
    const float stride = std::abs(Wave(phase, 2.0f));
    clip.AddPositionKey("Hips", t, Vector3(-0.35f * across, kHipsHeight - 0.03f * stride, 0.0f));
    clip.AddRotationKey("RightUpperLeg", t, Vector3(0.0f, 0.0f, 14.0f * stride));
    clip.AddRotationKey("LeftUpperLeg", t, Vector3(0.0f, 0.0f, -6.0f * stride));
    clip.AddRotationKey("RightLowerLeg", t, Vector3(10.0f * stride, 0.0f, 0.0f));
    clip.AddRotationKey("LeftLowerLeg", t, Vector3(10.0f * stride, 0.0f, 0.0f));
    clip.AddRotationKey("LeftUpperArm", t, Vector3(12.0f * Wave(phase, 2.0f), 0.0f, -8.0f));
    clip.AddRotationKey("RightUpperArm", t, Vector3(-12.0f * Wave(phase, 2.0f), 0.0f, 8.0f));
    clip.AddRotationKey("Head", t, Vector3(0.0f, -20.0f * across, 0.0f));
  });
}

std::shared_ptr<const engine::AnimatorController> MakeController() {
  using Mode = engine::AnimatorConditionMode;
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddParameter(kTalkingParameter, engine::AnimatorParameterType::Bool);
  controller->AddParameter(kMoveRightParameter, engine::AnimatorParameterType::Bool);
  controller->AddState("Idle", StandClip());
  controller->AddState("Talk", TalkClip());
  controller->AddState("StepRight", StepRightClip());
  controller->AddTransition("Idle", "Talk").When(kTalkingParameter, Mode::If).Duration(0.3f);
  controller->AddTransition("Talk", "Idle").When(kTalkingParameter, Mode::IfNot).Duration(0.3f);
  controller->AddTransition("Idle", "StepRight").When(kMoveRightParameter, Mode::If).Duration(0.3f);
  controller->AddTransition("StepRight", "Idle").When(kMoveRightParameter, Mode::IfNot).Duration(0.3f);
  return controller;
}

engine::Quaternion Facing(const Vector3& direction) { return engine::LookRotation(glm::normalize(direction)); }

engine::Animator& AddSoldier(engine::World& world, engine::Transform* parent, const char* name, const Vector3& at,
                             const Vector3& facing) {
  engine::GameObject& soldier = AddSoldierFigure(world, parent, name);
  soldier.transform().SetPositionAndRotation(at, Facing(facing));
  auto& animator = soldier.AddComponent<engine::Animator>();
  animator.SetRuntimeAnimatorController(BriefingSoldierController());
  return animator;
}

engine::Transform& AddPoint(engine::World& world, engine::Transform* parent, const char* name, const Vector3& at) {
  engine::Transform& point = world.CreateObject(name, parent).transform();
  point.SetPositionAndRotation(at, Facing(kPostFacing));
  return point;
}

// A rifle held across the chest: stock, body, magazine and barrel, in the soldier's own space.
engine::GameObject& AddRifle(engine::World& world, engine::Transform& soldier) {
  static const engine::MaterialPtr metal = [] {
    auto material = std::make_shared<engine::Material>("SoldierRifle");
    material->SetColor(engine::Color{0.12f, 0.12f, 0.13f, 1.0f});
    return material;
  }();
  using engine::MeshBuilders::Box;
  static const engine::MeshPtr stock = Box({0.06f, 0.09f, 0.22f});
  static const engine::MeshPtr body = Box({0.07f, 0.1f, 0.42f});
  static const engine::MeshPtr magazine = Box({0.05f, 0.16f, 0.07f});
  static const engine::MeshPtr barrel = Box({0.03f, 0.03f, 0.24f});
  const auto at = [](const Vector3& offset) { return glm::translate(engine::Matrix4{1.0f}, offset); };
  const engine::MeshBuilders::MergePart parts[] = {
      {stock.get(), at({0.0f, -0.02f, 0.3f}), engine::Color{0.32f, 0.22f, 0.13f, 1.0f}},
      {body.get(), at({0.0f, 0.0f, 0.0f})},
      {magazine.get(), at({0.0f, -0.11f, -0.05f})},
      {barrel.get(), at({0.0f, 0.02f, -0.33f})},
  };
  static const engine::MeshPtr rifle = engine::MeshBuilders::Merge(parts, "SoldierRifle");

  engine::GameObject& weapon = world.CreateObject("SoldierWeapon", &soldier);
  // Held at the chest, muzzle down and to the left, as a guard stands.
  weapon.transform().SetLocalPosition({0.05f, 1.22f, -0.24f});
  weapon.transform().SetLocalEulerAngles({25.0f, 35.0f, 0.0f});
  weapon.AddComponent<engine::MeshFilter>(rifle);
  weapon.AddComponent<engine::MeshRenderer>(metal);
  return weapon;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> BriefingSoldierController() {
  static const std::shared_ptr<const engine::AnimatorController> controller = MakeController();
  return controller;
}

void BuildBriefingSoldiers(engine::World& world, engine::Transform* parent, IntroContent& out) {
  // Facing each other across the briefing.
  out.Soldier01 = &AddSoldier(world, parent, "Soldier01", kBriefing01, kBriefing02 - kBriefing01);
  out.Soldier02 = &AddSoldier(world, parent, "Soldier02", kBriefing02, kBriefing01 - kBriefing02);
  out.SoldierWeapon = &AddRifle(world, out.Soldier02->transform());
  out.SoldierPoint01 = &AddPoint(world, parent, "SoldierPoint01", kPost01);
  out.SoldierPoint02 = &AddPoint(world, parent, "SoldierPoint02", kPost02);

  engine::GameObject& view = world.CreateObject("SoldierCam", parent);
  const Vector3 between = 0.5f * (kBriefing01 + kBriefing02) + Vector3(0.0f, 1.45f, 0.0f);
  view.transform().SetPositionAndRotation(kSoldierCamPosition, Facing(between - kSoldierCamPosition));
  view.AddComponent<engine::VirtualCamera>().lens.fieldOfView = kSoldierCamFieldOfView;
  view.SetActive(false);
  out.SoldierCam = &view;
}

}  // namespace content::intro
