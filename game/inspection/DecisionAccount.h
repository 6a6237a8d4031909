#pragma once
// What the run's account keeps of the inspection behind a decision: the symptoms the survivor truly
// carried, what the record held (the symptoms recorded, the two readings) and how long the inspection
// took. Taken just before the accept hands the decision on (the send clears the record and the escort
// takes the survivor from the checkpoint) and added to the decision the run controller judged.

#include <string>
#include <vector>

namespace game {

class DistributionManager;

struct InspectionAccount {
  std::vector<std::string> carried;
  std::vector<std::string> recorded;
  float bpm = 0.0f;
  float temperature = 0.0f;
  float seconds = 0.0f;
  size_t decisionsBefore = 0;  // the account's decision count before the accept
};

InspectionAccount TakeInspectionAccount(const DistributionManager& record);
// Fills the decision recorded since the account was taken; nothing when the accept judged none.
void AddToJudgedDecision(InspectionAccount account);

}  // namespace game
