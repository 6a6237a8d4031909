#pragma once
// The survivors' animation controller: the walking flag "IsWalking", the float "IdleIndex" that blends
// three idle poses in the state "IdleBlend" (clips "Idle_0" to "Idle_2", of different lengths, which
// time the idle cycle) and a walk cycle. Procedural poses of the shared skeleton, built once.

#include <memory>

namespace engine {
class AnimatorController;
}

namespace content {

inline constexpr const char* kWalkingParameter = "IsWalking";
inline constexpr const char* kIdleIndexParameter = "IdleIndex";
inline constexpr const char* kIdleBlendState = "IdleBlend";
inline constexpr const char* kWalkState = "Walk";

std::shared_ptr<const engine::AnimatorController> SurvivorAnimatorController();

}  // namespace content
