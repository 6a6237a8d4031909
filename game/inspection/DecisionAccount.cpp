/*
 * Snapshots an inspection before its decision is sent, then attaches the snapshot to the decision
 * that the send added to the current RunReport. The two functions work as a pair around the send,
 * and the decision count stored by the first tells the second whether there is a new record to
 * fill.
 */
#include "game/inspection/DecisionAccount.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/inspection/DistributionManager.h"
#include "game/run/GameManager.h"
#include "game/run/RunReport.h"
#include "game/survivors/NPCQueueManager.h"
#include "game/survivors/NPCSymptomSystem.h"
#include "game/survivors/SymptomDecal.h"

namespace game {
namespace {

// A linear search keeps the names in first-seen order.
void AddOnce(std::vector<std::string>& names, const std::string& name) {
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

// Each kind once: two decals of one kind are one entry in the record too.
std::vector<std::string> CarriedKinds(const NPCSymptomSystem& truth) {
  std::vector<std::string> kinds;
  for (const engine::GameObject* decalObject : truth.activeSymptoms) {
    const auto* decal = decalObject ? decalObject->GetComponent<SymptomDecal>() : nullptr;
    if (decal && decal->data) AddOnce(kinds, decal->data->symptomName);
  }
  return kinds;
}

}  // namespace

InspectionAccount TakeInspectionAccount(const DistributionManager& record) {
  InspectionAccount account;
  account.decisionsBefore = RunReport::Current().decisions.size();
  for (const SymptomData* symptom : record.recordedSymptoms) {
    if (symptom) AddOnce(account.recorded, symptom->symptomName);
  }
  account.bpm = record.BPMValue;
  account.temperature = record.temperatureValue;
  // If any link from the record to the survivor's NPCSymptomSystem is null, carried stays empty
  // and seconds stays 0, while the recorded symptoms and readings are still kept.
  const NPCQueueManager* line = record.gameManager ? record.gameManager->npcQueueManager : nullptr;
  const engine::GameObject* survivor = line ? line->currentAtCheckpoint : nullptr;
  if (const auto* truth = survivor ? survivor->GetComponent<NPCSymptomSystem>() : nullptr) {
    account.carried = CarriedKinds(*truth);
    account.seconds = static_cast<float>(engine::Time::time() - line->checkpointArrivalTime);
  }
  return account;
}

void AddToJudgedDecision(InspectionAccount account) {
  std::vector<DecisionRecord>& decisions = RunReport::Current().decisions;
  // With 4 decisions before the send and still 4 now, nothing was judged, and back() would
  // overwrite an earlier survivor's record. With 5, back() is the new one.
  if (decisions.size() <= account.decisionsBefore) return;
  DecisionRecord& decision = decisions.back();
  decision.symptoms_carried = std::move(account.carried);
  decision.symptoms_recorded = std::move(account.recorded);
  decision.bpm = account.bpm;
  decision.temperature = account.temperature;
  decision.inspect_seconds = account.seconds;
}

}  // namespace game
