#pragma once
// The zombies' procedural clips on the survivors' skeleton, and the two ways they are played: a state
// machine for ZombieController and a clip set for ZombieControllerLegacyAnim. Every clip is hunched,
// the head hanging to one side and the arms reaching forward, so a zombie reads at a glance.
//
// State machine: parameters "IsRunning", "IsWalking" (bools), "Attack" (trigger) with "AttackIndex",
// "Hit" (trigger), "Die" (trigger) with "DieIndex"; states "Idle", "Walk", "Run", one per attack clip,
// "Hit", "Death" (the first instant of the fall, which "Die" leaves for the death clip of "DieIndex")
// and one per death clip. Attack clips send "DoDamage" at the moment of impact; the hit clip sends
// "OnHitReactionEnd" at its end.

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animation;
class AnimatorController;
}  // namespace engine

namespace content {

// Clip names the animator variant's controllers name in attackAnimNames and deathAnimNames.
const std::vector<std::string>& ZombieAttackClipNames();
const std::vector<std::string>& ZombieDeathClipNames();
// The clip variant's name lists.
const std::vector<std::string>& ZombieWalkClipNames();
const std::vector<std::string>& ZombieRunClipNames();
const std::vector<std::string>& ZombieHitClipNames();

std::shared_ptr<const engine::AnimatorController> ZombieAnimatorController();
// Fills a clip player with every zombie clip under the names above.
void AddZombieClips(engine::Animation& player);

}  // namespace content
