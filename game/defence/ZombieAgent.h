#pragma once
// What both zombie controllers share: walking on the navigation mesh to a target at the barrier, facing
// it, the attack loop, flinching when shot, dying once and handing itself back to its pool. The two
// controllers differ only in how they animate each of these; they fill in the hooks below.
//
// Blows land when an attack clip's event "DoDamage" arrives; the end of a hit clip may send
// "OnHitReactionEnd". Both are listened for by name.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class CapsuleCollider;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game {

class SafeZoneManager;
class ZombiePoolManager;

class ZombieAgent : public engine::Component {
 public:
  static constexpr const char* kSafeZoneObjectName = "SafeZoneManager";
  static constexpr float kHitReactionSeconds = 2.0f;  // the animator's flinch; the clip variant times its clip
  static constexpr float kTurnRate = 5.0f;            // fraction of the way per second when facing the target
  static constexpr float kArrivalSlack = 0.1f;        // metres beyond the stopping distance that count as there

  engine::NavMeshAgent* agent = nullptr;
  engine::Transform* target = nullptr;  // a point at the barrier; set by Initialize
  float walkSpeed = 1.2f;               // metres per second
  float runSpeed = 2.5f;                // metres per second
  bool enableRunner = true;             // true: half the spawns run; false: every spawn runs
  int maxHealth = 100;
  int currentHealth = 100;
  float attackDamage = 10.0f;  // barrier health one blow takes
  std::vector<std::string> attackAnimNames;
  std::vector<std::string> deathAnimNames;
  bool isRunner = false;
  engine::AudioSource* audioSource = nullptr;
  std::vector<engine::AudioClipPtr> attackClips;  // a growl as it starts striking
  std::vector<engine::AudioClipPtr> strikeClips;  // each blow that lands on the barrier
  std::vector<engine::AudioClipPtr> deathClips;
  bool isDead = false;
  bool isAttacking = false;
  bool isHitReacting = false;
  engine::SequenceHandle attackCoroutine;
  engine::SequenceHandle hitReactionCoroutine;
  ZombiePoolManager* poolManager = nullptr;
  engine::CapsuleCollider* zombieCollider = nullptr;
  SafeZoneManager* safeZoneManager = nullptr;
  bool isPassiveIdleAtTarget = false;  // after a breach: walk to the new target and stand there

  void Awake() override;
  void Update() override;

  // Readies a zombie the pool has placed at a spawn point. False, with an error, when its attack or
  // death names are empty: such a zombie could never strike or die properly, so it stays in the pool.
  bool Initialize(engine::Transform* _target, ZombiePoolManager* _poolManager);
  void TakeDamage(int damage);
  void DoDamage();
  void SetNewTarget(engine::Transform* newTarget);
  bool IsDead() const { return isDead; }

 protected:
  // Animation hooks, one per step that the two controllers show differently.
  virtual void ChooseSpawnAnimations() {}
  virtual void ShowMoving() = 0;
  virtual void ShowStanding() = 0;
  // The stance as the attack loop begins; the clip variant goes straight into its attack clip.
  virtual void ShowAttackStance() { ShowStanding(); }
  // Starts one attack animation; returns the seconds until the next one.
  virtual float PlayAttack() = 0;
  // Starts the flinch; returns the seconds it lasts.
  virtual float PlayHitReaction() = 0;
  // Starts a death animation (logging which one); returns the seconds until the body is handed back.
  virtual float PlayDeath() = 0;
  virtual void ReturnToPool() = 0;

  // Ends a hit reaction now: the zombie strikes again if it is still at its target, else walks on.
  void FinishHitReaction();
  // Index drawn uniformly from a non-empty name list.
  static int DrawIndex(const std::vector<std::string>& names);

 private:
  void MoveToTarget();
  void FaceTarget();
  bool AtTarget() const;
  void StartAttack();
  void StopAttack();
  void StartHitReaction();
  void Die();
  void PlayOneOf(const std::vector<engine::AudioClipPtr>& clips);
  engine::Sequence AttackLoop();
  engine::Sequence HitReaction();
  engine::Sequence DeathSequence();
};

}  // namespace game
