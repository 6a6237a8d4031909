#pragma once
// The zone escort of the gameplay scene: the QuarantineSystem with the three zones' paths, the two
// escort soldiers at their homes with their paths out and back, the NPCCalls handlers, and the shots
// heard from the liquidation yard (a gunshot source and a muzzle flash the run controller plays).

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace game {
class NPCCalls;
class QuarantineSystem;
}  // namespace game

namespace content {

struct CheckpointWorld;
struct SurvivorLine;

struct ZoneEscort {
  game::QuarantineSystem* quarantineSystem = nullptr;
  game::NPCCalls* calls = nullptr;
  engine::GameObject* quarantineEscort = nullptr;
  engine::GameObject* liquidationEscort = nullptr;
};

ZoneEscort BuildZoneEscort(engine::World& world, const CheckpointWorld& places, const SurvivorLine& line,
                           engine::Transform* parent);

}  // namespace content
