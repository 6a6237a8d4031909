#pragma once
// The built-in player's fight in the tower. It answers the attack's alert by asking the player's hand
// to press "Engage"; in the tower it puts one finger on the world and drags it to turn the view onto
// the zombie its muzzle sees nearest the sights, holds the fire button with a second finger while the muzzle
// is on the zombie, has the reload button pressed when the clip is empty, and has the end screens'
// buttons pressed ("Menu" after the unlock, "Try again" after a breach; "Continue" and "Next" are the
// hand's own continue rule). Like the hand, it never calls a handler: every press is a finger.

#include <memory>

#include "app/autoplay/Fingers.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Handles.h"
#include "engine/core/Math.h"

namespace game {
class ZombieAgent;
class ZombieAttackManager;
}  // namespace game

namespace app::autoplay {

class AutoplayPlayer;

class Fighter : public engine::EngineSystem {
 public:
  static constexpr int kAimFinger = 5;
  static constexpr int kFireFinger = 6;
  static constexpr float kOnTargetDegrees = 1.0f;   // the muzzle this close to the aim point fires
  static constexpr float kOffTargetDegrees = 3.0f;  // and this far off lets go

  Fighter(AutoplayPlayer& hand, std::unique_ptr<Fingers> fingers);

  void OnAfterUpdate(float deltaTime) override;

  uint64_t dragFrames() const { return dragFrames_; }

 private:
  game::ZombieAttackManager* FindDirector();
  void AnswerScreens(game::ZombieAttackManager& director);
  void Fight(game::ZombieAttackManager& director);
  game::ZombieAgent* ChooseTarget(game::ZombieAttackManager& director, engine::Vector3& aimPoint, bool& inSight);
  // A point of `zombie` the muzzle sees (a ray from it meets the zombie first); false when none.
  bool AimPoint(const game::ZombieAttackManager& director, const game::ZombieAgent& zombie,
                engine::Vector3& point) const;
  // The turn, in degrees (right and up positive), that brings the muzzle onto `aimPoint`.
  engine::Vector2 AimError(const game::ZombieAttackManager& director, const engine::Vector3& aimPoint) const;
  void Drag(const engine::Vector2& pixels);
  void HoldFire(const game::ZombieAttackManager& director, bool hold);
  void LetGo();

  AutoplayPlayer& hand_;
  std::unique_ptr<Fingers> fingers_;
  uint32_t sightMask_;  // what blocks a shot: the world, zombies and survivors
  engine::Ref<game::ZombieAttackManager> director_;
  double nextSearchAt_ = 0.0;
  engine::Ref<game::ZombieAgent> target_;
  bool aimDown_ = false;
  bool fireDown_ = false;
  float burstStartedAt_ = 0.0f;  // game time
  float burstEndedAt_ = -1.0f;
  engine::Vector2 aimAt_{0.0f};
  bool askedEngage_ = false;
  bool askedMenu_ = false;
  bool askedRetry_ = false;
  bool askedReload_ = false;
  bool inSight_ = false;  // last frame's target was in the muzzle's sight
  uint64_t dragFrames_ = 0;
};

}  // namespace app::autoplay
