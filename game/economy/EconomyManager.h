#pragma once
// Prices the player's decisions in a scanning wave and settles the wave into the saved money: a fixed
// income per survivor, a penalty for a wrong zone or a restricted item let through, and at the wave's
// end the earnings screen with its two rewarded bonuses (double income for a clean wave, a cashback
// for one with penalties). It also knows which zone each infection state belongs in.
//
// A wave is settled exactly once: after a settlement every settling call (a second tap, a reward that
// arrives late) does nothing until the next wave's figures or its earnings screen open a new one.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"
#include "game/SharedTypes.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class GameManager;

class EconomyManager : public engine::Component {
 public:
  static constexpr const char* kTotalIncomeKey = "TotalIncome";
  static constexpr const char* kRankIndexKey = "RankIndex";
  static constexpr int kXpPerRightDecision = 10;  // before the rank's multiplier
  static constexpr float kDoubleIncomeButtonDelay = 3.0f;
  static constexpr float kPlainButtonDelay = 1.0f;
  static constexpr float kWatchAdButtonDelay = 0.5f;
  static constexpr float kNoThanksDelayAfterWatch = 3.0f;

  int totalIncome = 0;
  int EliminationCounts = 0;
  int InvalidEliminationCounts = 0;
  int CurrentProcessedIncome = 0;
  int npcBaseIncome = 300;
  int restrictedItemCount = 0;
  int restrictedItemPenalty = 200;
  int totalCost = 0;  // wrong zones and restricted items
  int netIncome = 0;
  engine::ui::Color positiveIncomeColor{0.0f, 1.0f, 0.0f, 1.0f};
  engine::ui::Color negativeIncomeColor{1.0f, 0.0f, 0.0f, 1.0f};
  int invalidCost = 0;  // wrong zones only

  engine::ui::Text* topbarIncomeLabel = nullptr;
  engine::ui::Text* totalIncomeLabel = nullptr;
  engine::ui::Text* CurrentProcessedIncome_Label = nullptr;
  engine::ui::Text* EliminationCounts_Label = nullptr;
  engine::ui::Text* InvalidEliminationCounts_Label = nullptr;
  engine::ui::Text* restrictedItemCount_Label = nullptr;
  engine::ui::Text* restrictedItemPenalty_Label = nullptr;
  engine::ui::Text* InvalidEliminationCost_Label = nullptr;
  engine::ui::Text* CurrentCost_Label = nullptr;
  engine::ui::Text* netIncome_label = nullptr;
  engine::ui::Text* CurrentIncomeTotal = nullptr;
  engine::GameObject* RewardScreen = nullptr;
  engine::GameObject* ContinueButton = nullptr;
  float ButtonDelay = kDoubleIncomeButtonDelay;

  std::vector<float> RankMultiplier;  // one per rank index, for the XP of right decisions
  int CurrentRank = 0;
  int CurrentXpToAdd = 0;
  GameManager* gameManager = nullptr;

  engine::GameObject* cashbackOfferPopup = nullptr;
  bool isCashbackAvailable = false;
  int cashbackAmount = 0;
  engine::GameObject* WatchAdButton = nullptr;
  engine::GameObject* NoThanks = nullptr;
  engine::ui::Text* cashbackAmountText = nullptr;
  engine::GameObject* doubleIncomeButton = nullptr;
  bool canDoubleIncome = false;

  void DescribeTuning(engine::TuningFields& fields) override;
  void Awake() override;

  // Decisions, in the order the run controller calls them for each survivor sent away.
  static DestinationZone GetExpectedZoneFromInfectionState(InfectionState state);
  void AddIncomeForProcessedNPC();
  void ApplyZonePenalty(DestinationZone expectedZone, DestinationZone chosenZone);
  // `count` restricted items let through in one searched backpack.
  void ApplyRestrictedItemPenalty(int count);
  static int GetPenaltyAmount(DestinationZone expected, DestinationZone chosen);

  // Reads the stored rank again, so a rank gained on the rank screen prices the next wave. The run
  // controller calls it at every wave start; the wave reset calls it after the award too.
  void RefreshRank();

  // The earnings screen and its settlement.
  void ShowRewardMenu();
  void SaveTotalIncome();     // continue
  void ShowDoubleRewarded();  // double-income button
  void ShowRewarded();        // the offer's watch button
  void DeclineCashbackAndSave();
  void GrantDoubleIncome();     // from the ad component, once the advertisement has paid
  void GrantCashbackAndSave();  // likewise
  void ResetWaveStats();

  bool IsWaveSettled() const { return settlement_ == Settlement::Settled; }
  bool IsOfferingCashback() const { return settlement_ == Settlement::OfferingCashback; }
  int XpPerRightDecision() const { return xpPerRightDecision_; }

 private:
  enum class Settlement { Open, OfferingCashback, Settled };

  void OpenWave();
  void UpdateNetIncome();
  void OfferCashback(int amount, std::string_view reason);
  // `settlement` names how the wave was settled in the run's account ("continue", "double", ...).
  void AddToSavedMoney(int amount, const char* settlement);
  void ShowSavedMoney();
  void CloseEarningsScreen();
  void Ignore(std::string_view operation, std::string_view why) const;

  engine::Sequence ShowContinueButtonLater();
  engine::Sequence ShowOfferButtonsLater();

  Settlement settlement_ = Settlement::Open;
  int wave_ = 0;                             // the scanning wave whose earnings screen was opened last
  const char* pendingSettlement_ = nullptr;  // settled, not yet in the run's account
  int moneyBeforeSettlement_ = 0;
  int xpPerRightDecision_ = kXpPerRightDecision;
  engine::SequenceHandle continueDelay_;
  engine::SequenceHandle offerButtons_;
};

}  // namespace game
