#pragma once
// The escort soldier: a low-poly soldier in olive uniform and vest, dark helmet and boots, a rifle
// slung on the back with its muzzle beside the head, on the survivors' skeleton with their animation
// controller (the walking flag "IsWalking"). It carries a navigation agent, walking a little faster
// than a survivor so it keeps up, and a capsule collider so trigger volumes hear it. It is not tagged
// "NPC": doors and the gate open for survivors only.

#include <string>

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace content {

inline constexpr const char* kEscortTag = "Escort";

// The soldier's figure alone, at the parent's origin: the body on its skeleton, with no movement and
// no animator, for soldiers that only stand and gesture.
engine::GameObject& AddSoldierFigure(engine::World& world, engine::Transform* parent, const std::string& name);

// Builds a soldier named `name` under `parent`, standing at `home`.
engine::GameObject& AddEscortSoldier(engine::World& world, engine::Transform* parent, const std::string& name,
                                     const engine::Transform& home);

}  // namespace content
