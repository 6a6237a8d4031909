#pragma once
// The zone escort of the gameplay scene: the QuarantineSystem with the three zones' paths, the two
// escort soldiers at their homes with their paths out and back, the NPCCalls handlers, the shots
// heard from the liquidation yard (a gunshot source and a muzzle flash the run controller plays) and
// the three zone views: virtual cameras, switched off, that watch a survivor walk through a zone's
// door (the run controller's QuarantineCam, LiquidationCam and SafeZoneCam).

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
  engine::GameObject* quarantineView = nullptr;   // "QuarantineCam"
  engine::GameObject* liquidationView = nullptr;  // "LiquidationCam"
  engine::GameObject* safeZoneView = nullptr;     // "SafeZoneCam"
};

ZoneEscort BuildZoneEscort(engine::World& world, const CheckpointWorld& places, const SurvivorLine& line,
                           engine::Transform* parent);

}  // namespace content
