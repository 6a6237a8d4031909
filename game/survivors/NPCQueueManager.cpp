#include "game/survivors/NPCQueueManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/settings/SettingsStore.h"
#include "game/run/GameManager.h"
#include "game/survivors/NPCController.h"
#include "game/survivors/NPCGenerator.h"
#include "game/survivors/NPCPool.h"
#include "game/survivors/NPCSymptomSystem.h"

namespace game {

namespace {

constexpr float kFirstFillDelaySeconds = 0.1f;
constexpr float kAlreadyInPlace = 0.1f;  // metres; closer than this a survivor idles where it is
constexpr float kStandsInPlace = 0.2f;   // metres; closer than this a survivor counts as arrived

// Walks the survivor from `from` to `target` and idles it there, or idles it at once when it is there.
void WalkToOrIdle(NPCController& controller, const engine::Vector3& from, const engine::Vector3& target) {
  if (glm::distance(from, target) > kAlreadyInPlace) {
    controller.MoveToPosition(target, [&controller] { controller.SetIdle(); });
  } else {
    controller.SetIdle();
  }
}

}  // namespace

void NPCQueueManager::Start() {
  // Before the tutorial is done the line is filled at once, for the tutorial run to configure;
  // afterwards the run controller starts each wave.
  if (!engine::Settings::HasKey(TutPrefString)) StartSequence(DelayedStart());
}

engine::Sequence NPCQueueManager::DelayedStart() {
  ClearQueue();
  co_await engine::WaitForSeconds(kFirstFillDelaySeconds);
  FillQueue();
}

void NPCQueueManager::StartQueueWave() {
  ClearQueue();
  resolvedNPCCount = 0;
  FillQueue();
  if (gameManager) {
    gameManager->WaveCompleted = false;
  } else {
    engine::Log::Error("{}: NPCQueueManager has no GameManager to start the wave on.", gameObject().name());
  }
}

void NPCQueueManager::ClearQueue() {
  if (npcPool) {
    for (engine::GameObject* npc : currentQueue) npcPool->ReturnNPC(npc);
  } else if (!currentQueue.empty()) {
    engine::Log::Error("{}: NPCQueueManager has no NPCPool to return the line to.", gameObject().name());
  }
  currentQueue.clear();
}

bool NPCQueueManager::PlacesAreSet() const {
  bool set = !spawnPoints.empty();
  for (const engine::Transform* place : spawnPoints) set = set && place != nullptr;
  for (const engine::Transform* place : queuePositions) set = set && place != nullptr;
  if (!set) engine::Log::Error("{}: NPCQueueManager needs spawn points and queue positions.", gameObject().name());
  return set;
}

void NPCQueueManager::FillQueue() {
  if (!npcPool) {
    engine::Log::Error("{}: NPCQueueManager has no NPCPool to fill the line from.", gameObject().name());
    return;
  }
  if (!PlacesAreSet()) return;
  while (currentQueue.size() < queuePositions.size()) {
    engine::GameObject* npc = npcPool->GetNPC();
    if (!npc) return;  // the pool ran dry: the line stays short
    PlaceInLine(*npc, currentQueue.size());
    currentQueue.push_back(npc);
  }
  IsNPCReadyForCall();  // for its log line
}

void NPCQueueManager::PlaceInLine(engine::GameObject& npc, size_t index) {
  // The agent is taken off the mesh and put back, so that it is seated at the spawn place.
  const engine::Transform& spawn = *spawnPoints[index % spawnPoints.size()];
  auto* agent = npc.GetComponent<engine::NavMeshAgent>();
  if (agent) agent->SetEnabled(false);
  npc.transform().SetPositionAndRotation(spawn.position(), spawn.rotation());
  if (agent) agent->SetEnabled(true);

  if (auto* generator = npc.GetComponent<NPCGenerator>()) {
    generator->ClearAttachedParts();
    generator->GenerateClothing();
  }
  if (auto* symptoms = npc.GetComponent<NPCSymptomSystem>()) symptoms->RandomizeNPC();

  auto* controller = npc.GetComponent<NPCController>();
  if (!controller) {
    engine::Log::Warning("{} has no NPCController; it cannot walk to its place in the line.", npc.name());
    return;
  }
  controller->ResetMovement();
  WalkToOrIdle(*controller, spawn.position(), queuePositions[index]->position());
}

engine::GameObject* NPCQueueManager::GetQueueNPC(int index) const {
  if (index < 0 || index >= static_cast<int>(currentQueue.size())) return nullptr;
  return currentQueue[static_cast<size_t>(index)];
}

void NPCQueueManager::CallNextNPC() {
  if (currentQueue.empty()) return;
  if (currentAtCheckpoint) {
    // Calling over it would lose the survivor under inspection: it was never sent to a zone.
    engine::Log::Warning("{}: {} is still at the checkpoint; the next survivor waits.", gameObject().name(),
                         currentAtCheckpoint->name());
    return;
  }
  engine::GameObject* npc = currentQueue.front();
  currentQueue.erase(currentQueue.begin());
  currentAtCheckpoint = npc;
  auto* controller = npc->GetComponent<NPCController>();
  if (controller && checkPoint) {
    controller->MoveToCheckPoint(checkPoint->position(),
                                 [this](engine::GameObject& arrived) { OnNPCReachedCheckpoint(arrived); });
  } else if (!checkPoint) {
    engine::Log::Error("{}: NPCQueueManager has no checkpoint to call survivors to.", gameObject().name());
  }
  engine::Log::Info("{}", npc->name());
  ShiftQueue();
}

void NPCQueueManager::ShiftQueue() {
  for (size_t i = 0; i < currentQueue.size() && i < queuePositions.size(); ++i) {
    engine::GameObject& npc = *currentQueue[i];
    auto* controller = npc.GetComponent<NPCController>();
    if (!controller || !queuePositions[i]) continue;
    const engine::Vector3 target = queuePositions[i]->position();
    if (glm::distance(npc.transform().position(), target) > kAlreadyInPlace) controller->ResetMovement();
    WalkToOrIdle(*controller, npc.transform().position(), target);
  }
  IsNPCReadyForCall();
}

void NPCQueueManager::OnNPCReachedCheckpoint(engine::GameObject& npc) {
  if (&npc == currentAtCheckpoint) checkpointArrivalTime = engine::Time::time();
  if (auto* controller = npc.GetComponent<NPCController>()) controller->SetIdle();
}

bool NPCQueueManager::IsNPCReadyForCall() {
  const bool ready = FrontIsReadyForCall();
  // The run controller asks every frame; the line is worth a log line only when the answer turns.
  if (ready && !wasReadyForCall_) engine::Log::Info("NPC ready for checkpoint call!");
  wasReadyForCall_ = ready;
  return ready;
}

bool NPCQueueManager::FrontIsReadyForCall() const {
  if (currentAtCheckpoint || currentQueue.empty() || queuePositions.empty() || !queuePositions[0]) return false;
  return glm::distance(currentQueue.front()->transform().position(), queuePositions[0]->position()) < kStandsInPlace;
}

bool NPCQueueManager::IsNPCAtCheckpoint() const {
  if (!currentAtCheckpoint || !checkPoint) return false;
  return glm::distance(currentAtCheckpoint->transform().position(), checkPoint->position()) < kStandsInPlace;
}

void NPCQueueManager::RegisterNPCResolved() {
  ++resolvedNPCCount;
  if (resolvedNPCCount < static_cast<int>(queuePositions.size())) return;
  engine::Log::Info("NO Survivor available");
  engine::Log::Info("Show Report Here");
  if (gameManager) gameManager->WaveCompleted = true;
}

}  // namespace game
