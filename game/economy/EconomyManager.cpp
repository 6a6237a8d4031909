/*
 * Turns zone and backpack decisions into income, costs and XP, then settles the wave into the
 * saved money. Decisions add to shared wave totals and end in UpdateNetIncome, which sets the
 * flags the earnings screen and its bonuses depend on. From that screen the wave is saved as it
 * stands, doubled, or held in a cashback offer that is granted or declined. Each of these paths
 * changes the saved money first and calls ResetWaveStats last, because that call hands over the
 * XP, reports the wave and zeroes the totals.
 */
#include "game/economy/EconomyManager.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/economy/RankManager.h"
#include "game/frontend/ShowObject.h"
#include "game/run/GameManager.h"
#include "game/run/RunReport.h"
#include "game/services/AdManager.h"

namespace game {
namespace {

void SetLabel(engine::ui::Text* label, std::string_view text) {
  if (label) label->SetText(text);
}

constexpr std::string_view kSettled = "the wave is already settled";
constexpr std::string_view kNotOpen = "the wave is settled or its cashback offer is open";
constexpr std::string_view kHasPenalties = "the wave has penalties";
constexpr std::string_view kNoOffer = "no cashback is on offer";

std::string Dollars(int amount) { return "$ " + std::to_string(amount); }
std::string MinusDollars(int amount) { return "-$ " + std::to_string(amount); }

// The ad component lives for the whole process once the first scene has made it; a scene built
// without it (a test, a tool) still settles and saves, only without advertisements.
AdManager* Ads(std::string_view call) {
  if (!AdManager::Instance) engine::Log::Warning("[EconomyManager] No ad component; {} skipped", call);
  return AdManager::Instance;
}

}  // namespace

void EconomyManager::Awake() {
  totalIncome = engine::Settings::GetInt(kTotalIncomeKey, 0);
  ShowSavedMoney();
  RefreshRank();
  // The advertisement calls are given this game object, and a paid reward comes back as a message
  // with one of these names, so the strings must match what the ad component sends.
  ListenForMessage("GrantDoubleIncome", &EconomyManager::GrantDoubleIncome);
  ListenForMessage("GrantCashbackAndSave", &EconomyManager::GrantCashbackAndSave);
}

DestinationZone EconomyManager::GetExpectedZoneFromInfectionState(InfectionState state) {
  switch (state) {
    case InfectionState::Quarantine:
      return DestinationZone::Quarantine;
    case InfectionState::Liquidation:
      return DestinationZone::Liquidation;
    case InfectionState::NotInfected:
      break;
  }
  return DestinationZone::Safe;  // also any value outside the three
}

// The price depends on the direction of the mistake: a liquidation case sent to the safe zone
// costs 250, a healthy survivor sent to liquidation 150. A matching pair costs nothing.
int EconomyManager::GetPenaltyAmount(DestinationZone expected, DestinationZone chosen) {
  using Z = DestinationZone;
  if (expected == Z::Quarantine && chosen == Z::Safe) return 50;
  if (expected == Z::Quarantine && chosen == Z::Liquidation) return 150;
  if (expected == Z::Liquidation && chosen == Z::Quarantine) return 150;
  if (expected == Z::Liquidation && chosen == Z::Safe) return 250;
  if (expected == Z::Safe && chosen == Z::Liquidation) return 150;
  if (expected == Z::Safe && chosen == Z::Quarantine) return 50;
  return 0;
}

void EconomyManager::RefreshRank() {
  const int stored = engine::Settings::GetInt(kRankIndexKey, 0);
  CurrentRank = stored < 0 ? 0 : stored;
  if (CurrentRank != stored)
    engine::Log::Warning("[EconomyManager] Stored RankIndex {} is below 0; using rank 0", stored);

  float multiplier = 1.0f;
  if (RankMultiplier.empty()) {
    engine::Log::Warning("[EconomyManager] '{}' has no RankMultiplier table; right decisions earn the base XP",
                         gameObject().name());
  } else {
    const int last = static_cast<int>(RankMultiplier.size()) - 1;
    if (CurrentRank > last) {
      engine::Log::Warning("[EconomyManager] '{}' has no RankMultiplier for rank {}; using the last one (rank {})",
                           gameObject().name(), CurrentRank, last);
    }
    // Only the lookup is capped, while CurrentRank keeps the stored rank: with three entries, rank
    // 5 uses entry 2.
    multiplier = RankMultiplier[static_cast<size_t>(CurrentRank > last ? last : CurrentRank)];
  }
  // Halves go to the even neighbour (the default rounding mode): 12.5 earns 12, 17.5 earns 18.
  xpPerRightDecision_ = static_cast<int>(std::nearbyint(kXpPerRightDecision * static_cast<double>(multiplier)));
}

void EconomyManager::OpenWave() {
  // Only a settled wave is reopened. An open cashback offer keeps its state, so a late decision
  // cannot cancel it.
  if (settlement_ == Settlement::Settled) settlement_ = Settlement::Open;
}

void EconomyManager::AddIncomeForProcessedNPC() {
  OpenWave();
  EliminationCounts += 1;
  // The income is paid for each survivor whatever the decision was; mistakes are charged
  // separately as costs.
  CurrentProcessedIncome += npcBaseIncome;
  SetLabel(EliminationCounts_Label, std::to_string(EliminationCounts));
  SetLabel(CurrentProcessedIncome_Label, Dollars(CurrentProcessedIncome));
  SetLabel(CurrentIncomeTotal, Dollars(CurrentProcessedIncome));
  UpdateNetIncome();
}

void EconomyManager::ApplyZonePenalty(DestinationZone expectedZone, DestinationZone chosenZone) {
  OpenWave();
  if (expectedZone == chosenZone) {
    CurrentXpToAdd += xpPerRightDecision_;
    UpdateNetIncome();
    return;
  }
  const int penalty = GetPenaltyAmount(expectedZone, chosenZone);
  // totalCost also carries the restricted items, while invalidCost holds wrong zones alone. One
  // mistake of 150 and two items at 200 give a totalCost of 550 and an invalidCost of 150.
  totalCost += penalty;
  invalidCost += penalty;
  InvalidEliminationCounts += 1;
  UpdateNetIncome();
  engine::Log::Info(" Wrong zone assigned. Penalty: ${}. Wave Cost: Total Cost: ${}", penalty, totalCost);
}

void EconomyManager::ApplyRestrictedItemPenalty(int count) {
  // A negative count would lower the costs and could make a penalised wave look clean.
  if (count < 0) {
    engine::Log::Warning("[EconomyManager] A backpack cannot let {} restricted items through; ignored", count);
    return;
  }
  OpenWave();
  restrictedItemCount += count;
  SetLabel(restrictedItemCount_Label, std::to_string(restrictedItemCount));
  totalCost += count * restrictedItemPenalty;
  SetLabel(restrictedItemPenalty_Label, MinusDollars(restrictedItemCount * restrictedItemPenalty));
  UpdateNetIncome();
}

void EconomyManager::UpdateNetIncome() {
  // Two survivors at 300 with costs of 650 give -50, shown as [-$ 50]. A net of exactly 0 is not a
  // loss and takes the positive colour.
  netIncome = CurrentProcessedIncome - totalCost;
  const bool loss = netIncome < 0;
  if (netIncome_label) {
    netIncome_label->SetColor(loss ? negativeIncomeColor : positiveIncomeColor);
    netIncome_label->SetText((loss ? "[-$ " : "[+$ ") + std::to_string(std::abs(netIncome)) + "]");
  }
  isCashbackAvailable = loss;
  // Doubling depends on the costs and not on the profit, so a single penalty rules it out even
  // when the wave earned money.
  canDoubleIncome = totalCost == 0;
  Show(doubleIncomeButton, canDoubleIncome);
  // The continue button waits 3 seconds while double income is on offer, otherwise 1.
  ButtonDelay = canDoubleIncome ? kDoubleIncomeButtonDelay : kPlainButtonDelay;
  SetLabel(InvalidEliminationCounts_Label, std::to_string(InvalidEliminationCounts));
  SetLabel(InvalidEliminationCost_Label, MinusDollars(invalidCost));
  SetLabel(CurrentCost_Label, MinusDollars(totalCost));
}

void EconomyManager::ShowRewardMenu() {
  // Opens the wave even if no decision did, so a wave without figures can still be settled from
  // this screen.
  settlement_ = Settlement::Open;
  wave_ = gameManager ? gameManager->totalScans : 0;
  Show(RewardScreen, true);
  Show(cashbackOfferPopup, false);
  Show(doubleIncomeButton, canDoubleIncome);
  Show(ContinueButton, false);
  // A countdown left from an earlier opening would otherwise show the continue button too soon.
  StopSequence(continueDelay_);
  continueDelay_ = StartSequence(ShowContinueButtonLater());
}

engine::Sequence EconomyManager::ShowContinueButtonLater() {
  co_await engine::WaitForSeconds(ButtonDelay);
  Show(ContinueButton, true);
}

void EconomyManager::Ignore(std::string_view operation, std::string_view why) const {
  engine::Log::Info("[EconomyManager] {} ignored: {}", operation, why);
}

void EconomyManager::SaveTotalIncome() {
  if (settlement_ == Settlement::Settled) return Ignore("SaveTotalIncome", kSettled);
  if (settlement_ == Settlement::OfferingCashback) return Ignore("SaveTotalIncome", "the cashback offer is open");
  if (AdManager* ads = Ads("HideMrec")) ads->HideMrec();
  // Nothing is saved while an offer is open. A loss is offered just enough to reach zero: income
  // 300 and costs 500 offer 200 and would save 0. A penalised profit is offered its costs back:
  // income 600 and costs 250 offer 250 and would save 600.
  if (netIncome < 0) return OfferCashback(-netIncome, "negative earnings");
  if (totalCost > 0) return OfferCashback(totalCost, "your cost penalties");
  AddToSavedMoney(netIncome, "continue");
  ResetWaveStats();
  if (AdManager* ads = Ads("ShowInterstitial")) ads->ShowInterstitial();
}

void EconomyManager::OfferCashback(int amount, std::string_view reason) {
  settlement_ = Settlement::OfferingCashback;
  // UpdateNetIncome leaves this false for a wave that made a profit despite penalties, yet
  // GrantCashbackAndSave demands it.
  isCashbackAvailable = true;
  cashbackAmount = amount;
  Show(cashbackOfferPopup, true);
  SetLabel(cashbackAmountText, "Watch Video and Get Full $" + std::to_string(amount) + " Cashback Now!");
  Show(WatchAdButton, false);
  Show(NoThanks, false);
  StopSequence(offerButtons_);
  offerButtons_ = StartSequence(ShowOfferButtonsLater());
  engine::Log::Info("Offering cashback of ${} from {} via ad.", amount, reason);
}

engine::Sequence EconomyManager::ShowOfferButtonsLater() {
  co_await engine::WaitForSeconds(kWatchAdButtonDelay);
  Show(WatchAdButton, true);
  // Counted from the watch button, so the refusal appears 3.5 seconds after the offer opens.
  co_await engine::WaitForSeconds(kNoThanksDelayAfterWatch);
  Show(NoThanks, true);
}

void EconomyManager::ShowDoubleRewarded() {
  if (settlement_ != Settlement::Open) return Ignore("ShowDoubleRewarded", kNotOpen);
  if (!canDoubleIncome) return Ignore("ShowDoubleRewarded", kHasPenalties);
  // Only asks for the advertisement; the wave stays open and unpaid until GrantDoubleIncome
  // arrives.
  if (AdManager* ads = Ads("ShowDoubleRewardedAd")) ads->ShowDoubleRewardedAd(&gameObject());
}

void EconomyManager::ShowRewarded() {
  if (settlement_ != Settlement::OfferingCashback) return Ignore("ShowRewarded", kNoOffer);
  if (AdManager* ads = Ads("ShowRewardedAd")) ads->ShowRewardedAd(&gameObject());
}

void EconomyManager::GrantCashbackAndSave() {
  if (settlement_ != Settlement::OfferingCashback || !isCashbackAvailable)
    return Ignore("GrantCashbackAndSave", kNoOffer);
  AddToSavedMoney(netIncome + cashbackAmount, "cashback");
  engine::Log::Info("Cashback of ${} granted after ad. New Total Income: {}", cashbackAmount, totalIncome);
  cashbackAmount = 0;
  isCashbackAvailable = false;
  ResetWaveStats();
}

void EconomyManager::DeclineCashbackAndSave() {
  if (settlement_ != Settlement::OfferingCashback) return Ignore("DeclineCashbackAndSave", kNoOffer);
  if (AdManager* ads = Ads("ShowInterstitial")) ads->ShowInterstitial();
  engine::Log::Info("Cashback declined. Saving net income: ${}", netIncome);
  // The net may be negative here, so declining after a loss of 200 takes 200 out of the saved
  // money.
  AddToSavedMoney(netIncome, "declined");
  isCashbackAvailable = false;
  cashbackAmount = 0;
  ResetWaveStats();
}

void EconomyManager::GrantDoubleIncome() {
  // Checked again because the wave may have been settled by the continue button between the
  // request and the reward.
  if (settlement_ != Settlement::Open) return Ignore("GrantDoubleIncome", kNotOpen);
  if (!canDoubleIncome) return Ignore("GrantDoubleIncome", kHasPenalties);
  AddToSavedMoney(2 * netIncome, "double");
  engine::Log::Info("Double income applied! Added ${} to total income.", 2 * netIncome);
  ResetWaveStats();
}

// Saved at once: a process killed on the rank screen keeps the wave's money.
void EconomyManager::AddToSavedMoney(int amount, const char* settlement) {
  pendingSettlement_ = settlement;
  // Noted before the sum changes, so that ResetWaveStats can report the money before and after the
  // settlement.
  moneyBeforeSettlement_ = totalIncome;
  totalIncome += amount;
  engine::Settings::SetInt(kTotalIncomeKey, totalIncome);
  engine::Settings::Save();
  ShowSavedMoney();
}

void EconomyManager::ShowSavedMoney() {
  SetLabel(topbarIncomeLabel, std::to_string(totalIncome));
  SetLabel(totalIncomeLabel, Dollars(totalIncome));
}

void EconomyManager::CloseEarningsScreen() {
  // The medium rectangle belongs to the earnings screen: left up, it would cover the next wave's controls.
  if (AdManager* ads = AdManager::Instance) ads->HideMrec();
  // Without these stops a pending timer would show its button again after the screen has closed.
  StopSequence(continueDelay_);
  StopSequence(offerButtons_);
  Show(cashbackOfferPopup, false);
  Show(doubleIncomeButton, false);
  Show(ContinueButton, false);
  Show(RewardScreen, false);
}

void EconomyManager::ResetWaveStats() {
  // Set before the rank screen opens, so a settling call that arrives from here on is ignored.
  settlement_ = Settlement::Settled;
  CloseEarningsScreen();
  // XP and rank are read before ShowRankMenu and again for the report, so the entry shows what the
  // award changed.
  const int xpBefore = engine::Settings::GetInt(RankManager::kXPKey, 0);
  const int rankBefore = engine::Settings::GetInt(kRankIndexKey, 0);
  if (gameManager) {
    gameManager->ShowRankMenu(CurrentXpToAdd);
  } else {
    engine::Log::Error("[EconomyManager] '{}' has no gameManager; the wave's {} XP reach no rank screen",
                       gameObject().name(), CurrentXpToAdd);
  }
  RefreshRank();  // the award may have raised the rank that prices the next wave
  // A reset that follows no payment has nothing pending and adds no entry. The entry must be
  // written before netIncome is zeroed below.
  if (pendingSettlement_) {
    RunReport::Current().waves.push_back({wave_, pendingSettlement_, netIncome, moneyBeforeSettlement_, totalIncome,
                                          xpBefore, engine::Settings::GetInt(RankManager::kXPKey, 0), rankBefore,
                                          engine::Settings::GetInt(kRankIndexKey, 0)});
    pendingSettlement_ = nullptr;
  }

  CurrentProcessedIncome = 0;
  EliminationCounts = 0;
  InvalidEliminationCounts = 0;
  restrictedItemCount = 0;
  totalCost = 0;
  netIncome = 0;
  invalidCost = 0;
  CurrentXpToAdd = 0;
  // Cleared so that an earnings screen opened without new figures does not offer the double
  // income.
  canDoubleIncome = false;
  isCashbackAvailable = false;
  for (engine::ui::Text* label : {EliminationCounts_Label, InvalidEliminationCounts_Label, CurrentProcessedIncome_Label,
                                  restrictedItemCount_Label, restrictedItemPenalty_Label, CurrentCost_Label,
                                  netIncome_label, InvalidEliminationCost_Label}) {
    SetLabel(label, "0");
  }
}

}  // namespace game
