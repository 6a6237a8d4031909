#pragma once
// The checkpoint's world for the gameplay scene: ground and road, the inspection booth with the player's
// view, the line of survivors, the walk-through gate, the three zones with their paths and doors, the
// watch tower, the safe zone's barrier, zombie places, lights and props. The builder names every place
// and returns pointers to them, so later content wires references without searching by name.
//
// Layout, in metres: Y up, the booth's window looks down -Z along the road to the infected area. The
// booth stands at the origin (its front wall at z = 0); the survivor under inspection stands in front
// of the window facing it (yaw 180); the line runs off to the front left; quarantine lies to the left
// (-X), liquidation to the right (+X), the safe zone behind the booth (+Z). The barrier goes up across
// the road at z = -14 when zombies attack, watched from the tower on the right of the road.

#include <vector>

namespace engine {
class BoxCollider;
class Camera;
class GameObject;
class Light;
class MeshRenderer;
class NavMeshSurface;
class PostEffect;
class Transform;
class World;
}  // namespace engine

namespace game {
class DoorController;
}

namespace content {

class TimeOfDay;

// A door on a zone path. The trigger volume spans the doorway on both sides, so the door hears a
// survivor a step before it reaches the leaves; the leaves are hinge objects whose yaw opens them.
struct WorldDoor {
  engine::GameObject* root = nullptr;  // carries the trigger volume, the controller and its sound
  engine::BoxCollider* trigger = nullptr;
  bool isDouble = false;
  engine::Transform* door = nullptr;      // the leaf of a single door
  engine::Transform* leftDoor = nullptr;  // the leaves of a double door
  engine::Transform* rightDoor = nullptr;
  game::DoorController* controller = nullptr;  // on root: swings the leaves when a survivor walks in
};

// A zone's walk from the checkpoint: the waypoints in order (the last is the zone's end) and the doors
// the walk passes through.
struct ZonePath {
  engine::GameObject* root = nullptr;  // "Path_<Zone>", waypoints below it as "Waypoint_<i>"
  std::vector<engine::Transform*> waypoints;
  WorldDoor door;
};

struct CheckpointWorld {
  engine::GameObject* root = nullptr;

  // Ground and road. The ground's top is walkable (y = 0); solid things on it cut it out.
  engine::GameObject* ground = nullptr;
  engine::NavMeshSurface* walkableGround = nullptr;
  engine::GameObject* road = nullptr;

  // The booth and the player in it. The camera root is where the first-person look turns; the hands
  // (layer "Hands") sit under the main camera and hold the tool.
  engine::GameObject* booth = nullptr;
  engine::GameObject* groundPlayer = nullptr;
  engine::Transform* cameraRoot = nullptr;
  engine::Camera* mainCamera = nullptr;
  engine::GameObject* hands = nullptr;
  engine::GameObject* tool = nullptr;

  // The line: index 0 is the front place, nearest the checkpoint. Survivors appear at the spawn points.
  std::vector<engine::Transform*> queuePositions;
  std::vector<engine::Transform*> spawnPoints;
  engine::Transform* checkPoint = nullptr;

  // The walk-through gate between the front of the line and the checkpoint; its lamps' renderers carry
  // the lamp materials (the green one lit before the first scan).
  engine::GameObject* gate = nullptr;
  engine::BoxCollider* gateTrigger = nullptr;
  engine::MeshRenderer* gateRedLamp = nullptr;
  engine::MeshRenderer* gateGreenLamp = nullptr;

  // The zones.
  ZonePath quarantinePath;
  ZonePath liquidationPath;
  ZonePath safePath;
  engine::Transform* quarantineEscortStart = nullptr;
  engine::Transform* liquidationEscortStart = nullptr;
  std::vector<engine::Transform*> quarantineEscortWaypoints;
  std::vector<engine::Transform*> quarantineEscortReturnWaypoints;
  std::vector<engine::Transform*> liquidationEscortWaypoints;
  std::vector<engine::Transform*> liquidationEscortReturnWaypoints;

  // The defence. The tower's shooting position faces down the road; the ground position is the second
  // place the shooting player is moved to. The barrier's sections start switched off (an attack shows them).
  engine::GameObject* tower = nullptr;
  engine::Transform* towerShootingPosition = nullptr;
  engine::Transform* groundShootingPosition = nullptr;
  std::vector<engine::GameObject*> barrierObjects;
  std::vector<engine::Transform*> zombieSpawnPoints;
  std::vector<engine::Transform*> zombieTargets;    // in front of the barrier, on the road side
  engine::Transform* zombieBreachTarget = nullptr;  // where zombies go once the barrier has fallen

  // Lights and props.
  engine::Light* sun = nullptr;  // casts the shadows
  engine::Light* boothLamp = nullptr;
  std::vector<engine::Light*> streetLights;
  std::vector<engine::Light*> gateLamps;     // the floodlamps on the gate's posts, lighting the line
  TimeOfDay* timeOfDay = nullptr;            // the hour's light, sky, haze and grade
  engine::PostEffect* postEffect = nullptr;  // on the main camera: tone mapping and the colour grade
  engine::GameObject* surveillanceMonitor = nullptr;
  engine::MeshRenderer* monitorScreen = nullptr;
};

// Builds the world under `parent` (or at the top of the scene) into a "CheckpointWorld" object. Call it
// inside a build (a scene's build function); the navigation mesh is built when the scene has loaded.
CheckpointWorld BuildCheckpointWorld(engine::World& world, engine::Transform* parent = nullptr);

}  // namespace content
