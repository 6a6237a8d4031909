#pragma once
// The line of survivors in front of the checkpoint: filled from the pool at the start of a wave (one
// survivor per queue position, re-dressed and re-randomised), called forward one at a time, and
// counted off as each is sent to a zone until the wave is complete.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class GameManager;
class NPCPool;

class NPCQueueManager : public engine::Component {
 public:
  // Index 0 is the front of the line, nearest the checkpoint; as many positions as survivors in a wave.
  std::vector<engine::Transform*> queuePositions;
  std::vector<engine::Transform*> spawnPoints;  // used in turn; at least one
  engine::Transform* checkPoint = nullptr;
  NPCPool* npcPool = nullptr;
  engine::GameObject* currentAtCheckpoint = nullptr;  // called and not yet sent away
  double checkpointArrivalTime = 0.0;                 // game time it reached the checkpoint
  std::vector<engine::GameObject*> currentQueue;      // currentQueue[i] belongs to queuePositions[i]
  int resolvedNPCCount = 0;                           // survivors of this wave sent to a zone
  GameManager* gameManager = nullptr;
  std::string TutPrefString = "TutorialDone";  // stored-settings key present once the tutorial is done

  void Start() override;

  void StartQueueWave();
  void ClearQueue();
  void FillQueue();
  engine::GameObject* GetQueueNPC(int index) const;
  // Sends the front survivor to the checkpoint; does nothing while one stands at or walks to it.
  void CallNextNPC();
  void ShiftQueue();
  void OnNPCReachedCheckpoint(engine::GameObject& npc);
  engine::GameObject* GetCurrentNPCAtCheckpoint() const { return currentAtCheckpoint; }
  void ClearCheckpointNPC() { currentAtCheckpoint = nullptr; }
  // Logs "NPC ready for checkpoint call!" when the answer turns true, not on every poll.
  bool IsNPCReadyForCall();
  bool IsNPCAtCheckpoint() const;
  void RegisterNPCResolved();

 private:
  engine::Sequence DelayedStart();
  // Puts a survivor fresh from the pool at its spawn place, new clothes and truth, and walks it to its place.
  void PlaceInLine(engine::GameObject& npc, size_t index);
  bool PlacesAreSet() const;
  bool FrontIsReadyForCall() const;

  bool wasReadyForCall_ = false;  // the last answer of IsNPCReadyForCall
};

}  // namespace game
