#pragma once
// A zombie animated by a clip player: at each spawn it draws its walk and run clips, and it cross-fades
// to a drawn attack, hit or death clip by name. A missing clip is waited out for a fixed time instead.

#include <string>
#include <string_view>
#include <vector>

#include "game/defence/ZombieAgent.h"

namespace engine {
class Animation;
class AnimationClip;
}  // namespace engine

namespace game {

class ZombieControllerLegacyAnim : public ZombieAgent {
 public:
  static constexpr float kMissingAttackSeconds = 1.0f;
  static constexpr float kMissingHitSeconds = 0.5f;
  static constexpr float kMissingDeathSeconds = 1.5f;

  engine::Animation* animationComponent = nullptr;
  std::vector<std::string> walkAnimNames;
  std::vector<std::string> runAnimNames;
  std::vector<std::string> hitAnimNames;
  std::string chosenWalkAnim;
  std::string chosenRunAnim;

  void Awake() override;

 protected:
  void ChooseSpawnAnimations() override;
  void ShowMoving() override;
  void ShowStanding() override;
  void ShowAttackStance() override {}
  float PlayAttack() override;
  float PlayHitReaction() override;
  float PlayDeath() override;
  void ReturnToPool() override;

 private:
  // Cross-fades to the named clip; nullptr, and nothing plays, when the player has no such clip.
  const engine::AnimationClip* CrossFadeTo(std::string_view name);
};

}  // namespace game
