#pragma once
// The zombie templates the pool copies, in both animation kinds: a male and a female body and the boss,
// each with ZombieController over the zombies' state machine or ZombieControllerLegacyAnim over their
// clip player. A copy is tagged "Zombie" on the layer "Zombie": its capsule is the bullets' target and
// the one ZombieDamageReceiver at its top takes their "TakeDamage" messages. Zombies ride the survivors'
// skeleton in a grey-green skin, torn clothes and a hunch; the boss is a third bigger and far tougher.

namespace engine {
struct Prefab;
}

namespace content {

inline constexpr const char* kMaleZombieName = "ZombieMale";
inline constexpr const char* kFemaleZombieName = "ZombieFemale";
inline constexpr const char* kBossZombieName = "ZombieBoss";
inline constexpr const char* kMaleClipZombieName = "ZombieMaleClips";
inline constexpr const char* kFemaleClipZombieName = "ZombieFemaleClips";
inline constexpr const char* kBossClipZombieName = "ZombieBossClips";
inline constexpr const char* kCutsceneZombieName = "ZombieCutscene";

// Animator-driven zombies (ZombieController).
const engine::Prefab& MaleZombiePrefab();
const engine::Prefab& FemaleZombiePrefab();
const engine::Prefab& BossZombiePrefab();
// Clip-player zombies (ZombieControllerLegacyAnim).
const engine::Prefab& MaleClipZombiePrefab();
const engine::Prefab& FemaleClipZombiePrefab();
const engine::Prefab& BossClipZombiePrefab();
// The shooting intro's scripted zombie (CutsceneZombieController): a clip-player body that falls
// forwards with a burst of blood and the sound of the shot. It has no agent and no pool.
const engine::Prefab& CutsceneZombiePrefab();

}  // namespace content
