#pragma once
// Small skeletons, clips and listeners for the animation tests.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatableProperties.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace animation_fixtures {

// Writes the clip events it receives: "Mark" carries a label, "DoDamage" none, "Footstep" a side.
struct EventLog : engine::Component {
  std::vector<std::string> calls;
  int blows = 0;
  EventLog() {
    ListenForMessage("Mark", &EventLog::Mark);
    ListenForMessage("DoDamage", &EventLog::DoDamage);
    ListenForMessage("Footstep", &EventLog::Footstep);
  }
  void Mark(std::string_view label) { calls.emplace_back(label); }
  void DoDamage() { ++blows; }
  void Footstep(int side) { calls.push_back("step" + std::to_string(side)); }
};

// A component with one float that clips may drive, as an interface group's opacity would be.
struct Glow : engine::Component {
  float intensity = 0.5f;
  static void Expose() { engine::AnimatableProperties::Expose<Glow>("Glow", "intensity", &Glow::intensity); }
};

// "Body" with "Hips/Spine/Head" below it.
inline engine::GameObject& MakeSkeleton(engine::World& world, std::string name = "Body") {
  engine::GameObject& body = world.CreateObject(std::move(name));
  engine::GameObject& hips = world.CreateObject("Hips", &body.transform());
  engine::GameObject& spine = world.CreateObject("Spine", &hips.transform());
  world.CreateObject("Head", &spine.transform());
  return body;
}

// A clip that moves "Hips" along x from `from` at its start to `to` at its end.
inline std::shared_ptr<engine::AnimationClip> Ramp(std::string name, float length, bool loop, float from = 0.0f,
                                                   float to = 1.0f) {
  auto clip = std::make_shared<engine::AnimationClip>(std::move(name), length, loop);
  clip->AddPositionKey("Hips", 0.0f, {from, 0.0f, 0.0f});
  clip->AddPositionKey("Hips", length, {to, 0.0f, 0.0f});
  return clip;
}

// A clip that holds "Hips" at x = `x` and turns "Hips/Spine" to `yaw` degrees.
inline std::shared_ptr<engine::AnimationClip> Pose(std::string name, float length, float x, float yaw) {
  auto clip = std::make_shared<engine::AnimationClip>(std::move(name), length, true);
  clip->AddPositionKey("Hips", 0.0f, {x, 0.0f, 0.0f});
  clip->AddRotationKey("Hips/Spine", 0.0f, engine::Vector3{0.0f, yaw, 0.0f});
  return clip;
}

inline float HipsX(engine::GameObject& body) { return body.transform().Find("Hips")->localPosition().x; }
inline float SpineYaw(engine::GameObject& body) { return body.transform().Find("Hips/Spine")->localEulerAngles().y; }

}  // namespace animation_fixtures
