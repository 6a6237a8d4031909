// The earnings screen and its cashback offer played as a person plays them: taps on the buttons where
// they are on the screen, the real ad component over the local provider, the money read back from
// the file. And the rank multipliers the checkpoint's economy prices XP with.

#include <gtest/gtest.h>

#include "content/economy/RankTable.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/RankDatabase.h"
#include "game/economy/RankManager.h"
#include "game/run/GameManager.h"
#include "game/services/AdManager.h"
#include "tests/content/economy/EarningsSceneFixture.h"
#include "tests/engine/ads/AdFixture.h"

using engine::ads::AdFormat;
using game::DestinationZone;
using game::InfectionState;

namespace {

struct EarningsFixture : testing_support::EarningsSceneFixture {
  // Plays one decision: the income is booked first, then the zone that fits the survivor's true
  // state is compared with the chosen one. The sums expected below follow from 300 per survivor,
  // with 250 taken for Liquidation sent to Safe and 50 for Quarantine sent to Safe.
  void Decide(InfectionState truth, DestinationZone chosen) {
    economy->AddIncomeForProcessedNPC();
    economy->ApplyZonePenalty(game::EconomyManager::GetExpectedZoneFromInfectionState(truth), chosen);
  }
};

}  // namespace

// Three survivors bring 900 and the one wrong choice takes 250, which leaves 650. The watched ad
// returns those 250, so the file ends at 900 again.
TEST(EarningsScreen, continue_then_watch_pays_the_cashback_through_the_buttons) {
  EarningsFixture f;
  EXPECT_FALSE(f.screen.rewardScreen->activeSelf());
  EXPECT_FALSE(f.screen.cashbackOffer->activeSelf());
  f.Decide(InfectionState::Quarantine, DestinationZone::Quarantine);
  f.Decide(InfectionState::NotInfected, DestinationZone::Safe);
  f.Decide(InfectionState::Liquidation, DestinationZone::Safe);
  f.economy->ShowRewardMenu();
  EXPECT_TRUE(f.screen.rewardScreen->activeSelf());
  EXPECT_FALSE(f.screen.doubleIncomeButton->gameObject().activeSelf()) << "a wave with a penalty";
  f.harness.StepSeconds(1.05f);
  ASSERT_TRUE(f.screen.continueButton->gameObject().activeInHierarchy());

  f.Tap(*f.screen.continueButton);
  ASSERT_TRUE(f.screen.cashbackOffer->activeSelf());
  f.harness.StepSeconds(0.6f);
  f.Tap(*f.screen.continueButton);  // under the offer: the offer's dim layer takes the tap
  // Exactly one line means the tap under the offer did not reach the continue button and start a
  // second offer.
  EXPECT_EQ(f.harness.LoggedCount(engine::LogLevel::Info, "Offering cashback of $250 from your cost penalties via ad."),
            1u);
  f.Tap(*f.screen.watchAdButton);
  ASSERT_EQ(f.service.fullScreenShowing(), AdFormat::Rewarded);
  f.WatchToTheEndAndClose();
  f.harness.StepSeconds(0.2f);

  EXPECT_EQ(f.MoneyOnDisk(), 900);
  EXPECT_EQ(f.economy->totalIncomeLabel->text(), "$ 900");
  EXPECT_FALSE(f.screen.rewardScreen->activeSelf()) << "a settled wave closes the screen";
  EXPECT_FALSE(f.screen.cashbackOffer->activeSelf());
  // The wrong decision adds no XP: 2 x 10 = 20.
  EXPECT_EQ(f.rank->currentXP, 20) << "two right decisions at the first rank";
}

// Each half builds its own fixture in its own scope, so the first is destroyed before the second
// starts. The 250 expected in the second half leaves no room for money carried over from the
// first.
TEST(EarningsScreen, a_clean_wave_doubles_through_its_button_and_no_thanks_declines_an_offer) {
  {
    EarningsFixture f;
    for (int i = 0; i < 3; ++i) f.Decide(InfectionState::Quarantine, DestinationZone::Quarantine);
    f.economy->ShowRewardMenu();
    f.harness.Step();
    ASSERT_TRUE(f.screen.doubleIncomeButton->gameObject().activeInHierarchy());
    f.Tap(*f.screen.doubleIncomeButton);
    f.WatchToTheEndAndClose();
    f.harness.StepSeconds(0.2f);
    // 3 x 300 = 900 for a wave without penalties, doubled to 1800.
    EXPECT_EQ(f.MoneyOnDisk(), 1800);
  }
  {
    EarningsFixture f;
    f.Decide(InfectionState::Quarantine, DestinationZone::Safe);
    f.economy->ShowRewardMenu();
    f.harness.StepSeconds(1.05f);
    f.Tap(*f.screen.continueButton);
    f.harness.StepSeconds(3.6f);
    ASSERT_TRUE(f.screen.noThanksButton->gameObject().activeInHierarchy());
    f.Tap(*f.screen.noThanksButton);
    // Declining returns nothing, so the penalty stands: 300 - 50 = 250.
    EXPECT_EQ(f.MoneyOnDisk(), 250);
    EXPECT_FALSE(f.screen.rewardScreen->activeSelf());
  }
}

// 10 XP times the multiplier, halves to the even neighbour: ranks 2, 4, 6 and 8 land on a half.
TEST(RankTable, the_multipliers_rise_with_rank_and_price_a_right_decision) {
  const std::vector<float>& multipliers = content::CheckpointRankMultipliers();
  // Multipliers belong to ranks by position, so both lists need the same length.
  ASSERT_EQ(multipliers.size(), content::CheckpointRankTable().ranks.size());
  // Indexed by the zero-based rankIndex. A tie goes to the even number, so 12.5 becomes 12 and
  // 17.5 becomes 18; rounding halves up would give 13 for the first.
  const int expected[] = {10, 11, 12, 15, 18, 20, 22, 25, 28, 30};
  for (int rankIndex = 0; rankIndex < 10; ++rankIndex) {
    SCOPED_TRACE(rankIndex);
    if (rankIndex > 0) {
      EXPECT_GT(multipliers[rankIndex], multipliers[rankIndex - 1]);
    }
    testing_support::Harness harness;
    // The saved rank is the only thing that tells the economy which multiplier to use, so it has
    // to be written before RefreshRank.
    engine::Settings::SetInt("RankIndex", rankIndex);
    auto& economy = harness.world().CreateObject("EconomyManager").AddComponent<game::EconomyManager>();
    economy.RankMultiplier = multipliers;
    economy.RefreshRank();
    EXPECT_EQ(economy.XpPerRightDecision(), expected[rankIndex]);
  }
}
