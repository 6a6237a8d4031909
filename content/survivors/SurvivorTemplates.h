#pragma once
// The male and female survivor templates a pool instantiates. Each copy carries NPCMeta, NPCController
// with its navigation agent and animator, NPCGenerator (dressed from the clothing catalogue),
// NPCSymptomSystem with every symptom group's decals, HeartController with its heart and forehead
// markers, and a voice source on the child "Voice". Its skinned body ("Body") rides the skeleton under
// "Root"; the body's front is its forward (local -Z).

namespace engine {
struct Prefab;
}

namespace content {

inline constexpr const char* kMaleSurvivorName = "MaleSurvivor";
inline constexpr const char* kFemaleSurvivorName = "FemaleSurvivor";

const engine::Prefab& MaleSurvivorPrefab();
const engine::Prefab& FemaleSurvivorPrefab();

}  // namespace content
