/*
 * Takes the survivor off the checkpoint and starts up to two independent walks: the survivor's
 * own, run by its NPCController, and an escort's, run here as a sequence over several frames. The
 * survivor's walk ends in a completion callback that returns it to the pool; neither walk waits
 * for the other. escortBusy is the only state the two escorts share, and it is held from the start
 * of a walk until the soldier is home. useFastStartPathing switches both kinds of walk to their
 * shortened paths.
 */
#include "game/economy/QuarantineSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/run/GameManager.h"
#include "game/survivors/NPCController.h"
#include "game/survivors/NPCPool.h"
#include "game/survivors/NPCQueueManager.h"

namespace game {
namespace {

constexpr float kEscortPauseInZone = 0.5f;  // seconds the escort stands at the end of its outward path
constexpr const char* kWalkingFlag = "IsWalking";

// Null entries do not count, so a list made up only of unset waypoints is treated like an empty
// one.
bool HasWaypoint(const QuarantineSystem::Path& path) {
  return std::any_of(path.begin(), path.end(), [](const engine::Transform* waypoint) { return waypoint != nullptr; });
}

// A pending path counts as not arrived, because the remaining distance need not yet belong to the
// new destination; without this test a leg could end before it began.
bool HasArrived(const engine::NavMeshAgent& agent) {
  return !agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance;
}

// Waits until the agent has arrived or the game clock has reached `deadline`, testing once per frame.
auto WaitForArrival(const engine::NavMeshAgent& agent, double deadline) {
  return engine::WaitUntil([&agent, deadline] { return HasArrived(agent) || engine::Time::time() >= deadline; });
}

void PutAt(engine::GameObject& object, engine::NavMeshAgent& agent, const engine::Transform& place) {
  // Warp comes first and the position is then read back from the agent, so object and agent agree
  // on where they stand; only the facing is taken directly from the place.
  agent.Warp(place.position());
  object.transform().SetPositionAndRotation(agent.transform().position(), place.rotation());
}

}  // namespace

void QuarantineSystem::SendNPCToZone(DestinationZone zone) {
  if (!npcQueueManager) {
    engine::Log::Error("[QuarantineSystem] No NPCQueueManager assigned; nobody can be sent to a zone.");
    return;
  }
  engine::GameObject* npc = npcQueueManager->currentAtCheckpoint;
  if (!npc) return;
  auto* controller = npc->GetComponent<NPCController>();
  // The checkpoint is cleared and the survivor counted before any walking, so the line does not
  // depend on the walk finishing. From here on only the local pointer is used. A survivor without
  // a controller has been counted too.
  npcQueueManager->ClearCheckpointNPC();
  npcQueueManager->RegisterNPCResolved();
  if (!controller) {
    engine::Log::Error("[QuarantineSystem] '{}' has no NPCController; it goes straight back to the pool.", npc->name());
    if (npcPool) npcPool->ReturnNPC(npc);
    return;
  }

  switch (zone) {
    case DestinationZone::Quarantine:
      HandleNPCTravel(*npc, *controller, quarantineWaypoints, quarantineFastWaypoints, nullptr);
      EscortQuarantine();
      break;
    case DestinationZone::Liquidation:
      HandleNPCTravel(*npc, *controller, liquidationWaypoints, liquidationFastWaypoints, [this] {
        // KillNPC is read when the path ends, not when the survivor is sent, so a change made
        // during the walk still takes effect.
        if (!KillNPC) return;
        if (gameManager) {
          gameManager->PlayGunShots();
        } else {
          engine::Log::Error("[QuarantineSystem] No GameManager assigned; the liquidation is not heard.");
        }
      });
      EscortLiquidation();
      break;
    case DestinationZone::Safe:
      HandleNPCTravel(*npc, *controller, safeWaypoints, safeFastWaypoints, nullptr);
      break;
  }
  engine::Log::Info("[QuarantineSystem] '{}' sent to the {} zone.", npc->name(), DestinationZoneName(zone));
}

void QuarantineSystem::HandleNPCTravel(engine::GameObject& npc, NPCController& controller, const Path& defaultPath,
                                       const Path& fastPath, std::function<void()> onCompleteExtra) {
  Path path = defaultPath;
  // At least two entries are needed, since the first is used up as the starting place and one must
  // remain to walk to. A shorter list, or one whose first entry is null, leaves the survivor on
  // the full path from where it stands.
  if (useFastStartPathing && fastPath.size() > 1 && fastPath[0]) {
    // Hidden while it is put at the start of the short path, so nobody sees it jump.
    npc.SetActive(false);
    npc.transform().SetPositionAndRotation(fastPath[0]->position(), fastPath[0]->rotation());
    npc.SetActive(true);
    if (controller.agent) controller.agent->Warp(fastPath[0]->position());
    // With four fast waypoints the survivor is put at the first and walks the other three.
    path.assign(fastPath.begin() + 1, fastPath.end());
  }

  auto completion = [this, &npc, extra = std::move(onCompleteExtra)] {
    if (npcPool) {
      npcPool->ReturnNPC(&npc);
    } else {
      engine::Log::Error("[QuarantineSystem] No NPCPool assigned; '{}' is only hidden.", npc.name());
      npc.SetActive(false);
    }
    // Runs after the survivor has gone back to the pool, so the extra step must not rely on it
    // still being in the zone.
    if (extra) extra();
  };
  // The completion is called directly here, so the extra step runs even when there was no walk.
  if (!HasWaypoint(path)) {
    engine::Log::Warning("[QuarantineSystem] A zone path has no waypoints; '{}' goes straight back to the pool.",
                         npc.name());
    completion();
    return;
  }
  controller.MoveAlongPath(path, std::move(completion));
}

void QuarantineSystem::EscortQuarantine() {
  // The flag alone picks the lists. With fast paths on and an empty fast outward list no escort
  // walks, whereas a survivor falls back to its full path.
  StartEscort(quarantineEscort, useFastStartPathing ? quarantineEscortFastWaypoints : quarantineEscortWaypoints,
              useFastStartPathing ? quarantineEscortReturnFastWaypoints : quarantineEscortReturnWaypoints,
              quarantineEscortStart);
}

void QuarantineSystem::EscortLiquidation() {
  StartEscort(liquidationEscort, useFastStartPathing ? liquidationEscortFastWaypoints : liquidationEscortWaypoints,
              useFastStartPathing ? liquidationEscortReturnFastWaypoints : liquidationEscortReturnWaypoints,
              liquidationEscortStart);
}

void QuarantineSystem::StartEscort(engine::GameObject* escortObj, const Path& forwardPath, const Path& returnPath,
                                   engine::Transform* returnStart) {
  if (escortBusy) return;
  escortSequence_ = StartSequence(Escort(escortObj, forwardPath, returnPath, returnStart));
}

// The paths are taken by value because the sequence outlives the call that starts it; references
// could dangle or change between frames. The waypoints themselves are not owned and must outlast
// the walk.
engine::Sequence QuarantineSystem::Escort(engine::GameObject* escortObj, Path forwardPath, Path returnPath,
                                          engine::Transform* returnStart) {
  if (!escortObj || forwardPath.empty()) co_return;
  auto* agent = escortObj->GetComponent<engine::NavMeshAgent>();
  if (!agent) {
    engine::Log::Error("[QuarantineSystem] The escort '{}' has no NavMeshAgent; it stays home.", escortObj->name());
    co_return;
  }
  // Set only after the checks above, so their early exits leave the flag clear for the next
  // request.
  escortBusy = true;
  auto* animator = escortObj->GetComponent<engine::Animator>();
  agent->isStopped = false;
  if (animator) animator->SetBool(kWalkingFlag, true);

  if (useFastStartPathing && forwardPath[0]) {
    PutAt(*escortObj, *agent, *forwardPath[0]);
  } else if (returnStart) {
    PutAt(*escortObj, *agent, *returnStart);
  }

  // Each waypoint gets its own time limit. With a limit of 20 s, three waypoints out and two back,
  // the walk takes at most about 5 * 20 + 0.5 = 100.5 s.
  for (const Path* leg : {&forwardPath, &returnPath}) {
    for (engine::Transform* waypoint : *leg) {
      if (!waypoint) continue;
      agent->SetDestination(waypoint->position());
      co_await WaitForArrival(*agent, engine::Time::time() + escortArrivalTimeout);
      // The wait ends on arrival or on the deadline without saying which, so arrival is tested
      // again.
      if (!HasArrived(*agent)) {
        engine::Log::Warning("[QuarantineSystem] The escort '{}' did not reach '{}' within {} s; it is put there.",
                             escortObj->name(), waypoint->gameObject().name(), escortArrivalTimeout);
        agent->Warp(waypoint->position());
      }
    }
    if (leg == &forwardPath) co_await engine::WaitForSeconds(kEscortPauseInZone);
  }

  // Corrects position and facing at home after the last leg; with no home place set, the soldier
  // stays where the return path ended.
  if (returnStart) PutAt(*escortObj, *agent, *returnStart);
  agent->isStopped = true;
  if (animator) animator->SetBool(kWalkingFlag, false);
  escortBusy = false;
}

}  // namespace game
