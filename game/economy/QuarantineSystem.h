#pragma once
// Sends the survivor at the checkpoint on its way once the player has decided: counts it as dealt
// with, walks it along its zone's path (through the zone's doors) and gives it back to the pool at the
// end. Survivors sent to quarantine or liquidation are walked in by that zone's escort soldier, who
// goes out along a path of its own and comes home; one escort walks at a time. A liquidated survivor
// can be shot out of view once it has reached the end of its path.
//
// A waypoint is a place (position and facing); a path is waypoints in order.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "game/SharedTypes.h"

namespace engine {
class GameObject;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game {

class GameManager;
class NPCController;
class NPCPool;
class NPCQueueManager;

class QuarantineSystem : public engine::Component {
 public:
  using Path = std::vector<engine::Transform*>;

  // The survivors' paths from the checkpoint into each zone.
  Path quarantineWaypoints;
  Path liquidationWaypoints;
  Path safeWaypoints;

  // The escorts: the soldier, its home place and its outward path, per zone, then the paths home.
  engine::GameObject* quarantineEscort = nullptr;
  engine::Transform* quarantineEscortStart = nullptr;
  Path quarantineEscortWaypoints;
  engine::GameObject* liquidationEscort = nullptr;
  engine::Transform* liquidationEscortStart = nullptr;
  Path liquidationEscortWaypoints;
  Path quarantineEscortReturnWaypoints;
  Path liquidationEscortReturnWaypoints;

  // Shortened paths that begin nearer the zone; the first waypoint of a survivor's or an escort's fast
  // outward path is where it is put before it walks.
  bool useFastStartPathing = false;
  Path quarantineFastWaypoints;
  Path liquidationFastWaypoints;
  Path safeFastWaypoints;
  Path quarantineEscortFastWaypoints;
  Path liquidationEscortFastWaypoints;
  Path quarantineEscortReturnFastWaypoints;
  Path liquidationEscortReturnFastWaypoints;

  NPCPool* npcPool = nullptr;
  NPCQueueManager* npcQueueManager = nullptr;
  GameManager* gameManager = nullptr;

  bool KillNPC = false;     // a liquidated survivor is shot at the end of its path
  bool escortBusy = false;  // an escort is walking; one flag serves both escorts
  // Seconds an escort keeps walking towards one waypoint before it is put there with a warning, so a
  // held or blocked escort still comes home.
  float escortArrivalTimeout = 20.0f;

  // Sends the survivor at the checkpoint to `zone`; nothing happens when nobody stands there.
  void SendNPCToZone(DestinationZone zone);
  // Walks `npc` to its zone and gives it back to the pool, then runs `onCompleteExtra` if there is one.
  void HandleNPCTravel(engine::GameObject& npc, NPCController& controller, const Path& defaultPath,
                       const Path& fastPath, std::function<void()> onCompleteExtra);
  // Start that zone's escort walk unless an escort is already walking (the request is dropped).
  void EscortQuarantine();
  void EscortLiquidation();
  engine::Sequence Escort(engine::GameObject* escortObj, Path forwardPath, Path returnPath,
                          engine::Transform* returnStart);

 private:
  void StartEscort(engine::GameObject* escortObj, const Path& forwardPath, const Path& returnPath,
                   engine::Transform* returnStart);

  engine::SequenceHandle escortSequence_;
};

}  // namespace game
