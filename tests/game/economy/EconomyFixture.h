#pragma once
// An economy with every label and panel of its earnings screen, the real rank manager behind the run
// controller, and (unless told not to) the real ad component over the local ad provider. Stored
// settings are written before the economy wakes, so it reads them as a scene would.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/RankDatabase.h"
#include "game/economy/RankManager.h"
#include "game/run/GameManager.h"
#include "game/services/AdManager.h"
#include "tests/engine/ads/AdFixture.h"

namespace economy_testing {

using game::DestinationZone;
using game::InfectionState;

struct Stored {
  int money = 0;
  int xp = 0;
  int rankIndex = 0;
};

struct EconomyFixture : ads_testing::AdFixture {
  game::RankDatabase table{{{"Rookie", 100}, {"Guard", 250}, {"Warden", 500}}};
  game::AdManager* ads = nullptr;
  game::RankManager* rank = nullptr;
  game::GameManager* gameManager = nullptr;
  game::EconomyManager* economy = nullptr;
  engine::GameObject* economyObject = nullptr;

  explicit EconomyFixture(bool withAds = true, Stored stored = {}, std::vector<float> multipliers = {1.0f, 1.5f, 2.0f})
      : AdFixture(Quick()) {
    engine::Settings::SetInt("TotalIncome", stored.money);
    engine::Settings::SetInt("XP", stored.xp);
    engine::Settings::SetInt("RankIndex", stored.rankIndex);
    engine::Settings::Save();
    engine::World& world = harness.world();
    world.BeginBuild();
    if (withAds) ads = &world.CreateObject("AdManager").AddComponent<game::AdManager>();
    rank = &world.CreateObject("RankManager").AddComponent<game::RankManager>();
    rank->rankDatabase = &table;
    gameManager = &world.CreateObject("GameManager").AddComponent<game::GameManager>();
    gameManager->rankManager = rank;
    economyObject = &world.CreateObject("EconomyManager");
    economy = &economyObject->AddComponent<game::EconomyManager>();
    economy->gameManager = gameManager;
    economy->RankMultiplier = std::move(multipliers);
    WireScreen();
    world.EndBuild();
    harness.StepSeconds(0.3f);  // started; the ads initialised and loaded
  }

  // One survivor sent away, as the run controller judges it.
  void Decide(InfectionState truth, DestinationZone chosen) {
    const DestinationZone expected = game::EconomyManager::GetExpectedZoneFromInfectionState(truth);
    economy->AddIncomeForProcessedNPC();
    economy->ApplyZonePenalty(expected, chosen);
  }
  void DecideRight(int survivors) {
    for (int i = 0; i < survivors; ++i) Decide(InfectionState::Quarantine, DestinationZone::Quarantine);
  }
  // Three survivors, one of them expected in liquidation but sent to the safe zone.
  void NineHundredWithAPenaltyOf250() {
    DecideRight(2);
    Decide(InfectionState::Liquidation, DestinationZone::Safe);
  }
  // Gross $900, penalties $250 + $150 and three restricted items ($600): net -$100.
  void LosingWave() {
    Decide(InfectionState::Liquidation, DestinationZone::Safe);
    Decide(InfectionState::NotInfected, DestinationZone::Liquidation);
    DecideRight(1);
    economy->ApplyRestrictedItemPenalty(3);
  }

  // The money another process would read from the file right now.
  int MoneyOnDisk() const {
    engine::SettingsStore onDisk(harness.dataDirectory() / "settings.db");
    return onDisk.GetInt("TotalIncome", -999999);
  }
  static const std::string& Text(const engine::ui::Text* label) { return label->text(); }
  static bool Shown(const engine::GameObject* object) { return object->activeSelf(); }

  // Watches the rewarded advertisement that is up to its end, closes it, and lets the reward arrive.
  void WatchRewardedAd() {
    WatchToTheEndAndClose();
    harness.StepSeconds(0.2f);
  }

 private:
  engine::ui::Text* Label(const char* name) {
    return &harness.world().CreateObject(name).AddComponent<engine::ui::Text>();
  }
  engine::GameObject* Object(const char* name) { return &harness.world().CreateObject(name); }

  void WireScreen() {
    economy->topbarIncomeLabel = Label("topbarIncome");
    economy->totalIncomeLabel = Label("totalIncome");
    economy->CurrentProcessedIncome_Label = Label("CurrentProcessedIncome");
    economy->EliminationCounts_Label = Label("EliminationCounts");
    economy->InvalidEliminationCounts_Label = Label("InvalidEliminationCounts");
    economy->restrictedItemCount_Label = Label("restrictedItemCount");
    economy->restrictedItemPenalty_Label = Label("restrictedItemPenalty");
    economy->InvalidEliminationCost_Label = Label("InvalidEliminationCost");
    economy->CurrentCost_Label = Label("CurrentCost");
    economy->netIncome_label = Label("netIncome");
    economy->CurrentIncomeTotal = Label("CurrentIncomeTotal");
    economy->cashbackAmountText = Label("cashbackAmountText");
    economy->RewardScreen = Object("RewardScreen");
    economy->ContinueButton = Object("ContinueButton");
    economy->cashbackOfferPopup = Object("CashbackOffer");
    economy->WatchAdButton = Object("WatchAdButton");
    economy->NoThanks = Object("NoThanks");
    economy->doubleIncomeButton = Object("DoubleIncomeButton");
  }
};

}  // namespace economy_testing
